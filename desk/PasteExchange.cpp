#include "desk/PasteExchange.h"

#include <string>

namespace {

// The report for an answer that cannot be a number whatever its bytes are:
// text in pieces, or data of another kind.
Failure notANumber()
{
    return Failure{"the clipboard's text is not a number"};
}

} // namespace

PasteResult readReply(const SelectionReply& reply, unsigned long readLimit)
{
    switch (reply.type) {
    case ReplyType::absent:
        // Nothing to paste, as from an empty clipboard: the number reader
        // refuses it with its usual report.
        return std::string_view{};
    case ReplyType::incremental:
    case ReplyType::other:
        return notANumber();
    case ReplyType::text:
        break;
    }
    if (reply.format != 8 || reply.itemCount > readLimit || (reply.itemCount > 0 && !reply.data))
        return notANumber();
    return std::string_view{reinterpret_cast<const char*>(reply.data), reply.itemCount};
}

TextTarget PasteExchange::start()
{
    m_waiting = true;
    m_asked = TextTarget::utf8;
    return m_asked;
}

PasteExchange::Step PasteExchange::answered(const SelectionReply& reply)
{
    if (!m_waiting)
        return {};
    if (reply.type == ReplyType::absent)
        return refused();
    m_waiting = false;
    return {.ask = std::nullopt, .result = readReply(reply, m_readLimit)};
}

PasteExchange::Step PasteExchange::refused()
{
    if (!m_waiting)
        return {};
    if (m_asked == TextTarget::utf8) {
        m_asked = TextTarget::latin1;
        return {.ask = m_asked, .result = std::nullopt};
    }
    // Neither target: nobody holds the clipboard, or what it holds is no
    // text. Empty text gets the report a paste of nothing always had.
    m_waiting = false;
    return {.ask = std::nullopt, .result = PasteResult{std::string_view{}}};
}

std::optional<Failure> PasteExchange::timedOut()
{
    if (!m_waiting)
        return std::nullopt;
    m_waiting = false;
    return Failure{"the clipboard did not answer within 2 seconds"};
}
