#pragma once
// The registered instance of a runtime system (physics world, tween manager, input...): the one
// created last and still alive. Systems derive from it so that components reach their system
// without knowing the frame loop that owns it.
namespace pw {

template <class T>
class CurrentInstance {
public:
    static T* Current() { return current_; }

    CurrentInstance(const CurrentInstance&) = delete;
    CurrentInstance& operator=(const CurrentInstance&) = delete;

protected:
    CurrentInstance() : previous_(current_) { current_ = static_cast<T*>(this); }
    ~CurrentInstance() {
        if (current_ == static_cast<T*>(this)) current_ = previous_;
    }

private:
    static inline T* current_ = nullptr;
    T* previous_;
};

}  // namespace pw
