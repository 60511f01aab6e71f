#pragma once
// What an interactive element can do: be pressed, run its callback, set itself up and say
// whether it takes input.
class IElement {
public:
    virtual ~IElement() = default;
    virtual void Press() = 0;
    virtual void callback() = 0;
    virtual void Init() = 0;
    virtual bool CheckInteractive() = 0;
};
