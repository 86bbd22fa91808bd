// Read by scripts/check_co_await.py in its own test, never compiled into a program: every line
// marked "refused" must be reported, and nothing else.
#include <coroutine>
#include <string>
#include <utility>

// Promise and awaiter never suspend and await_ready is always true, so each co_await completes at
// once; only the form of each awaited expression differs between lines.
struct Task {
    struct promise_type {
        Task get_return_object() { return {}; }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    ~Task() {}
    bool await_ready() { return true; }
    void await_suspend(std::coroutine_handle<>) {}
    void await_resume() {}
};

struct Text {
    std::string title;
    std::string body;
};
struct Plain {
    int a = 0;
};
struct Client {
    explicit Client(std::string origin);
    std::string _origin;
    Task run();
};
struct Pair {
    Text a;
    Task run();
};

Task byValue(std::string s);
Task byRef(const std::string& s);
Task text(Text t);
Task textRef(const Text& t);
Task plain(Plain p);
template <typename F>
Task later(F f) {
    f();
    return {};
}
std::string made();

Task cases(std::string name, Text kept) {
    // Each marked line builds a temporary inside the awaited expression: a braced Text, a Text
    // prvalue, a std::string, empty braces, a Client or Pair object, a lambda copying kept, or a
    // member of a temporary.
    co_await text({"Title", "Body"});         // refused
    co_await textRef(Text{"Title", "Body"});  // refused
    co_await byValue(std::string("x"));       // refused
    co_await byValue({});                     // refused
    co_await Client(name).run();              // refused
    co_await Pair{}.run();                    // refused
    co_await later([kept] { (void)kept; });   // refused
    co_await byRef(Text{"a", "b"}.title);     // refused
    // The unmarked lines pass a named parameter or a move of one, a literal, a call's result, a
    // Plain aggregate, or a lambda that captures by reference or builds its string inside its
    // body.
    co_await byValue(name);
    co_await byValue(std::move(name));
    co_await byRef("literal");
    co_await byValue(made());
    co_await text(std::move(kept));
    co_await plain({1});
    co_await later([&kept] { (void)kept; });
    co_await later([] { std::string inside = std::string("runs later"); });
    // The same Text handed over through a named variable and a stored task stays unmarked.
    Text named{"Title", "Body"};
    auto task = text(std::move(named));
    co_await std::move(task);
}
