#pragma once
// Looks up a single-instance component whose absence is a wiring mistake: the game scene, or the
// test that builds one, forgot to add it. The mistake is reported once per component type through
// the misuse report, naming the type and the caller; the caller still gets null and skips its work,
// as it would have without the report. Where the component is truly optional (a lone panel built
// without its managers, a service the player switched off), look it up with `T::instance.Get()` instead.
#include <string_view>

namespace pw::detail {

void ReportMissingInstance(std::string_view type, const char* file, int line, bool& reported);

// The unqualified name of T, read from the compiler's own spelling of this function.
template <class T>
constexpr std::string_view TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;
    const auto start = name.find("T = ") + 4;
    const auto end = name.find_first_of(";]", start);
    name = name.substr(start, end - start);
    const auto colon = name.rfind("::");
    return colon == std::string_view::npos ? name : name.substr(colon + 2);
}

template <class T>
inline bool missingReported = false;

}  // namespace pw::detail

// The caller's file and line come from the compiler's builtins (the browser build's library has no
// std::source_location yet).
template <class T>
T* Require(const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    T* found = T::instance.Get();
    if (!found) pw::detail::ReportMissingInstance(pw::detail::TypeName<T>(), file, line, pw::detail::missingReported<T>);
    return found;
}
