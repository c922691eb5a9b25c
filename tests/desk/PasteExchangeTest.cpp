// A paste's exchange with the clipboard's owner: every answer an owner may
// give, hostile ones included, ends in a text of at most a number's length
// or a report, after at most two requests, and an answer that comes after a
// key or after the answer time is dropped.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "desk/PasteExchange.h"
#include "engine/NumberText.h"

namespace {

// Plays the clipboard owner's part against a PasteExchange, with replies built in memory and no
// real timer. A paste opens with start(), which returns the first target to ask for; answered()
// and refused() then return a step that holds another target, a result, or neither once the paste
// is over. keyTyped() and timedOut() end a paste from the program's side. Replies borrow the
// test's buffers and a result may be a string_view, so a buffer with text in it has to live until
// the result has been read.
const unsigned char* bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A complete answer: in format 8 an item is one byte, so the count is the string's size, and
// bytesAfter 0 says that nothing was left unread.
SelectionReply textReply(const std::string& text)
{
    return {.type = ReplyType::text,
            .format = 8,
            .itemCount = text.size(),
            .bytesAfter = 0,
            .data = bytes(text)};
}

// The text or the report an answer ends in, as the error report would show
// it: a text is read as a pasted number.
std::string outcome(const PasteResult& result)
{
    // A failure of the exchange and one of the parser get the same prefix, so an expected report
    // does not tell which of the two refused.
    if (const auto* failure = std::get_if<Failure>(&result))
        return "report: " + failure->text;
    const auto parsed = parsePastedNumber(std::get<std::string_view>(result));
    if (const auto* failure = std::get_if<Failure>(&parsed))
        return "report: " + failure->text;
    // The text goes out as it was received, not as the parsed value: " 12,75\n" keeps its space,
    // comma and newline.
    return "text: " + std::string(std::get<std::string_view>(result));
}

struct ReplyRow {
    const char* what;
    SelectionReply reply;
    const char* expected;
};

TEST(PasteExchange, EveryReplyIsCheckedForItsTypeFormatAndLengthBeforeItsBytesAreRead)
{
    const std::string number = " 12,75\n";
    // Exactly as long as the limit, so its length alone is accepted; the row with one item more
    // shows the other side of that edge.
    const std::string longText(PasteExchange::numberReadLimit, '1');
    // The INCR size and atoms are 32-bit items; Xlib hands them over as longs.
    const std::array<long, 1> incrSize{1000000};
    // The report expected is the same as for 1000000, so the size announced has no bearing on the
    // outcome.
    const std::array<long, 1> incrHuge{0xFFFFFFFFL};
    const std::vector<unsigned char> atomsAsBytes(256 * 1024, 0x41);
    // The 12 has to match the rows below: with fewer rows the array would still compile, its last
    // entries holding null for what and expected.
    const std::array<ReplyRow, 12> rows{{
        {"a number", textReply(number), "text:  12,75\n"},
        {"empty text", textReply(""), "report: \"\" is not a number"},
        {"no property", {}, "report: \"\" is not a number"},
        {"text longer than a number, cut where it was read",
         {.type = ReplyType::text,
          .format = 8,
          .itemCount = longText.size(),
          .bytesAfter = 2000000,
          .data = bytes(longText)},
         "report: \"111111111111111111111111...\" is not a number"},
        {"INCR with a size",
         {.type = ReplyType::incremental,
          .format = 32,
          .itemCount = 1,
          .data = reinterpret_cast<const unsigned char*>(incrSize.data())},
         "report: the clipboard's text is not a number"},
        {"INCR with no size",
         {.type = ReplyType::incremental, .format = 32, .itemCount = 0, .data = nullptr},
         "report: the clipboard's text is not a number"},
        {"INCR announcing 0xFFFFFFFF bytes",
         {.type = ReplyType::incremental,
          .format = 32,
          .itemCount = 1,
          .data = reinterpret_cast<const unsigned char*>(incrHuge.data())},
         "report: the clipboard's text is not a number"},
        {"atoms in format 8, 256 kB of them",
         {.type = ReplyType::other,
          .format = 8,
          .itemCount = PasteExchange::numberReadLimit,
          .bytesAfter = atomsAsBytes.size() - PasteExchange::numberReadLimit,
          .data = atomsAsBytes.data()},
         "report: the clipboard's text is not a number"},
        {"text in format 32",
         {.type = ReplyType::text,
          .format = 32,
          .itemCount = 1,
          .data = reinterpret_cast<const unsigned char*>(incrSize.data())},
         "report: the clipboard's text is not a number"},
        {"text in format 16", {.type = ReplyType::text, .format = 16, .itemCount = 0}, "report: the clipboard's text is not a number"},
        {"more items than were asked for",
         {.type = ReplyType::text,
          .format = 8,
          .itemCount = PasteExchange::numberReadLimit + 1,
          .data = atomsAsBytes.data()},
         "report: the clipboard's text is not a number"},
        {"a count with no data", {.type = ReplyType::text, .format = 8, .itemCount = 3, .data = nullptr},
         "report: the clipboard's text is not a number"},
    }};
    for (const ReplyRow& row : rows) {
        SCOPED_TRACE(row.what);
        PasteExchange exchange;
        exchange.start();
        const PasteExchange::Step step = exchange.answered(row.reply);
        // This reply leads to a second request instead of a result, so it cannot go through the
        // checks below the branch.
        if (row.reply.type == ReplyType::absent) {
            // An owner that said it answered and wrote nothing is asked once
            // more, as one that refused is.
            ASSERT_EQ(step.ask, TextTarget::latin1);
            ASSERT_FALSE(step.result);
            ASSERT_TRUE(exchange.answered(row.reply).result);
            continue;
        }
        // An assertion that stops the test, because the result is dereferenced below.
        ASSERT_TRUE(step.result);
        EXPECT_FALSE(step.ask);
        EXPECT_EQ(outcome(*step.result), row.expected);
        EXPECT_FALSE(exchange.waiting());
    }
}

// Together the three checks leave one possible value, the first multiple of four above
// maxPastedLength: a maximum of 64 would give 68, and 63 would give 64. Without the byte beyond
// the maximum, a longer text cut there would look like one that just fits.
TEST(PasteExchange, TheReadLimitTakesOneByteMoreThanANumberInWholeUnitsOfFourBytes)
{
    EXPECT_GT(PasteExchange::numberReadLimit, maxPastedLength);
    EXPECT_LE(PasteExchange::numberReadLimit, maxPastedLength + 4);
    // Xlib counts the length of a property read in units of 32 bits, so another limit could not be
    // asked for exactly.
    EXPECT_EQ(PasteExchange::numberReadLimit % 4, 0U);
}

TEST(PasteExchange, AnOwnerThatRefusesUtf8IsAskedForLatin1OnceAndThenThePasteIsOfNothing)
{
    PasteExchange exchange;
    EXPECT_EQ(exchange.start(), TextTarget::utf8);
    const PasteExchange::Step second = exchange.refused();
    EXPECT_EQ(second.ask, TextTarget::latin1);
    EXPECT_FALSE(second.result);
    EXPECT_EQ(exchange.asked(), TextTarget::latin1);

    const std::string number = "42";
    const PasteExchange::Step answer = exchange.answered(textReply(number));
    ASSERT_TRUE(answer.result);
    EXPECT_EQ(outcome(*answer.result), "text: 42");

    // Refused twice: no third request, the usual report for no text.
    exchange.start();
    // The exchange is reused after its end, so this counts as the first refusal of a new paste.
    exchange.refused();
    const PasteExchange::Step end = exchange.refused();
    EXPECT_FALSE(end.ask);
    ASSERT_TRUE(end.result);
    EXPECT_EQ(outcome(*end.result), "report: \"\" is not a number");
    EXPECT_FALSE(exchange.waiting());
}

// One exchange goes through three endings in turn, a key, the answer time and an answer, and
// start() opens it again after each.
TEST(PasteExchange, AnAnswerAfterAKeyAfterTheAnswerTimeOrAfterTheEndIsDropped)
{
    const std::string number = "98765";
    PasteExchange exchange;

    exchange.start();
    exchange.keyTyped();
    EXPECT_FALSE(exchange.answered(textReply(number)).result) << "an answer after a key";
    EXPECT_FALSE(exchange.refused().ask) << "a refusal after a key asks nothing more";
    EXPECT_FALSE(exchange.timedOut()) << "no report for a paste the keys left behind";

    exchange.start();
    // The call itself stands for the time running out; nothing here waits, and the 2 seconds
    // appear only in the report's text.
    const std::optional<Failure> late = exchange.timedOut();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->text, "the clipboard did not answer within 2 seconds");
    EXPECT_FALSE(exchange.answered(textReply(number)).result) << "an answer after the answer time";
    EXPECT_FALSE(exchange.timedOut()) << "one report";

    exchange.start();
    ASSERT_TRUE(exchange.answered(textReply(number)).result);
    EXPECT_FALSE(exchange.answered(textReply(number)).result) << "a second answer to one request";
    EXPECT_FALSE(exchange.timedOut()) << "no report after the answer";
}

TEST(PasteExchange, ANewPasteStartsAfreshWithUtf8)
{
    PasteExchange exchange;
    exchange.start();
    // Leaves the first paste waiting on its latin1 request, so the next start() has to discard a
    // request still open, not merely follow a finished paste.
    exchange.refused();
    EXPECT_EQ(exchange.start(), TextTarget::utf8);
    EXPECT_TRUE(exchange.waiting());
}

} // namespace
