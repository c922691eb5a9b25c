// What the program says when it has to stop on an exception nobody caught.
//
// The C++ runtime's own last word in that case names the exception's type in
// readable form, and for that it carries a whole demangler: some 40 kB of
// code in a program that links the runtime in, loaded at every start and never
// run. This handler takes its place under the same name, so the runtime's is
// never linked; it gives the exception's message instead and ends the program
// the same way, with abort().

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    // A second call can only come from an exception thrown while reporting.
    static bool reporting = false;
    if (reporting)
        std::abort();
    reporting = true;

    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "abacino: stopped by an unexpected error: %s\n", error.what());
        } catch (...) {
            std::fputs("abacino: stopped by an unexpected error\n", stderr);
        }
    } else {
        std::fputs("abacino: terminate called without an active exception\n", stderr);
    }
    std::abort();
}

} // namespace __gnu_cxx
