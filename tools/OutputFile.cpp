/*
 * Hands the path check and the replacement to files/AtomicFile with one shared FileKind, viewing
 * the output's bytes as characters without copying them.
 */
#include "tools/OutputFile.h"

#include <string_view>

#include "files/AtomicFile.h"

namespace {

constexpr FileKind outputKind{"", 0666};

} // namespace

Outcome checkOutputPath(const std::string& path)
{
    return checkReplaceable(path, outputKind);
}

Outcome writeOutputFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return replaceFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 outputKind);
}
