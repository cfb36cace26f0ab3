/*
 * Turns two fixed date layouts into a UTC time in microseconds, or into a text saying why not. A
 * Cursor checks the layout from left to right and records the first mismatch; both readers then
 * hand the plain numbers to fromFields, which checks the ranges and applies the offset. Layout
 * faults are therefore reported before range faults. A Reading holds either a time or a fault, and
 * its conversions need a time.
 */
#include "foundation/calendar/DateReader.h"

#include <cstdint>

namespace ns {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// Reads the text from left to right; the first mismatch names what was expected where.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}

    // Needs exactly count digits. On a mismatch at_ stays on the offending character, which is the
    // position the fault names. Counts here are at most 4, so the int cannot overflow.
    bool digits(std::size_t count, int& value, const char* what) {
        value = 0;
        for (std::size_t i = 0; i < count; ++i, ++at_) {
            if (at_ >= text_.size() || text_[at_] < '0' || text_[at_] > '9')
                return expected(std::string(what) + " of " + std::to_string(count) + " digits");
            value = value * 10 + (text_[at_] - '0');
        }
        return true;
    }
    bool literal(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return expected(std::string("'") + c + "'");
    }
    bool peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    bool atDigit() const { return at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9'; }
    // Does not check the bounds; call it only after peek or atDigit has answered true.
    char next() { return text_[at_++]; }
    bool atEnd() const { return at_ == text_.size(); }
    // Always answers false, so a failing step can return it directly. Positions count from 1, and
    // one past the last character means the text ended too early.
    bool expected(const std::string& what) {
        if (fault_.empty())
            fault_ = "expected " + what + " at position " + std::to_string(at_ + 1);
        return false;
    }
    const std::string& fault() const { return fault_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::string fault_;
};

DateReader::Reading refused(std::string_view text, const std::string& why) {
    return {std::nullopt, "'" + std::string(text) + "' is not a date: " + why};
}

// The time of the fields, or the fault of the first field out of its range.
DateReader::Reading fromFields(std::string_view text, int y, int mo, int d, int h, int mi, int s,
                               std::chrono::microseconds fraction, std::chrono::minutes offset) {
    using namespace std::chrono;
    if (mo < 1 || mo > 12)
        return refused(text, "there is no month " + std::to_string(mo));
    // The digits readers deliver 0 to 99, so the casts to unsigned lose nothing. ok() knows the
    // month lengths and leap years, and also refuses day 0.
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok())
        return refused(text, "the month has no day " + std::to_string(d));
    // Second 60 is refused, so a leap second cannot be read.
    if (h > 23 || mi > 59 || s > 59)
        return refused(text, "the time of day is out of range");
    // The fields are local to the offset, so it is subtracted to reach UTC: 01:00 at +02:00
    // becomes 23:00 of the day before.
    const auto time = sys_days{date} + hours{h} + minutes{mi} + seconds{s} + fraction - offset;
    return {DateReader::Time{time}, ""};
}

} // namespace

std::int64_t DateReader::Reading::milliseconds() const {
    // floor rounds toward the past on both sides of 1970, so -500 microseconds gives -1, where
    // truncation would give 0. Calling this without a time is undefined.
    return std::chrono::floor<std::chrono::milliseconds>(*time).time_since_epoch().count();
}

double DateReader::Reading::seconds() const {
    return static_cast<double>(time->time_since_epoch().count()) / 1e6;
}

DateReader::Reading DateReader::readISO8601(std::string_view text) {
    Cursor c(text);
    int y, mo, d, h, mi, s;
    // The && chain stops at the first mismatch, and the fields after it stay unset; they are read
    // only once the whole chain has succeeded.
    if (!(c.digits(4, y, "a year") && c.literal('-') && c.digits(2, mo, "a month") && c.literal('-') &&
          c.digits(2, d, "a day") && c.literal('T') && c.digits(2, h, "an hour") && c.literal(':') &&
          c.digits(2, mi, "a minute") && c.literal(':') && c.digits(2, s, "a second")))
        return refused(text, c.fault());
    std::int64_t micros = 0;
    if (c.peek('.')) {
        c.next();
        if (!c.atDigit()) {
            c.expected("a digit of the fraction");
            return refused(text, c.fault());
        }
        int kept = 0;
        // All fraction digits are consumed but only the first six count; later ones are dropped
        // without rounding.
        while (c.atDigit()) {
            const int digit = c.next() - '0';
            if (kept < 6) {
                micros = micros * 10 + digit;
                ++kept;
            }
        }
        // Scales a short fraction to microseconds: ".5" leaves micros at 5 with one digit kept,
        // and five more factors of ten make 500000.
        for (; kept < 6; ++kept)
            micros *= 10;
    }
    int offsetMinutes = 0;
    if (c.peek('Z') || c.peek('z')) {
        c.next();
    } else if (c.peek('+') || c.peek('-')) {
        const int sign = c.next() == '+' ? 1 : -1;
        int oh, om;
        if (!(c.digits(2, oh, "an offset's hours") && c.literal(':') &&
              c.digits(2, om, "an offset's minutes")))
            return refused(text, c.fault());
        if (oh > 23 || om > 59)
            return refused(text, "the offset is out of range");
        // The sign covers hours and minutes together, so "-05:30" gives -330.
        offsetMinutes = sign * (oh * 60 + om);
    } else {
        c.expected("'Z' or an offset");
        return refused(text, c.fault());
    }
    if (!c.atEnd()) {
        c.expected("the end");
        return refused(text, c.fault());
    }
    return fromFields(text, y, mo, d, h, mi, s, std::chrono::microseconds{micros},
                      std::chrono::minutes{offsetMinutes});
}

// The month comes first here, and the text carries neither a fraction nor an offset, so both are
// passed as zero.
DateReader::Reading DateReader::readQueryDate(std::string_view text) {
    Cursor c(text);
    int y, mo, d, h, mi, s;
    if (!(c.digits(2, mo, "a month") && c.literal('/') && c.digits(2, d, "a day") && c.literal('/') &&
          c.digits(4, y, "a year") && c.literal(' ') && c.digits(2, h, "an hour") && c.literal(':') &&
          c.digits(2, mi, "a minute") && c.literal(':') && c.digits(2, s, "a second")))
        return refused(text, c.fault());
    if (!c.atEnd()) {
        c.expected("the end");
        return refused(text, c.fault());
    }
    return fromFields(text, y, mo, d, h, mi, s, std::chrono::microseconds{0}, std::chrono::minutes{0});
}

} // namespace ns
