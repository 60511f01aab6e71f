// The in-place callable: it calls what it holds, moves it (the source ends empty), destroys it
// once, and stays empty for an empty std::function or a null pointer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/InlineFunction.h"

namespace {

using Callback = pw::InlineFunction<int(int), 48>;

TEST(InlineFunction, CallsWhatItHoldsAndMovesIt) {
    auto kept = std::make_shared<int>(10);
    Callback add = [kept, a = 1, b = 2](int x) { return *kept + a + b + x; };
    EXPECT_EQ(add(4), 17);
    Callback moved = std::move(add);
    EXPECT_FALSE(add);  // NOLINT: the moved-from state is part of the contract
    EXPECT_EQ(moved(0), 13);
    EXPECT_EQ(kept.use_count(), 2) << "one copy of the capture, in `moved`";
    moved = nullptr;
    EXPECT_EQ(kept.use_count(), 1) << "destroyed once when emptied";
}

TEST(InlineFunction, EmptyOnesStayEmptyAndThrowWhenCalled) {
    auto expectEmpty = [](const Callback& f) {
        EXPECT_FALSE(f);
        EXPECT_THROW(f(1), std::bad_function_call);
    };
    int (*none)(int) = nullptr;
    expectEmpty(Callback{});
    expectEmpty(Callback{std::function<int(int)>{}});
    expectEmpty(Callback{none});
    Callback wrapped{std::function<int(int)>([](int x) { return x * 2; })};
    EXPECT_EQ(wrapped(21), 42);
}

}  // namespace
