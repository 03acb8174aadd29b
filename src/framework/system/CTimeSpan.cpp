/*
 * Implements a time span held as one signed 64-bit tick count: building it from parts, arithmetic,
 * conversions, hashing and its text form. Parse and TryParse both run SpanTextParser, which reads
 * the text once from left to right and records an error kind; Parse turns that kind into an
 * exception, TryParse into false and a zero span. Overflow is treated in two ways: Add, Subtract
 * and TimeToTicks wrap around, while Negate and the Create forms that take days raise.
 * CTimeSpanArray adds index checks around a vector of spans.
 */
#include "framework/system/CTimeSpan.h"

#include <cmath>

#include "framework/system/CException.h"
#include "framework/system/CObject.h"
#include "framework/system/CString.h"
#include "framework/system/Convert.h"
#include "framework/system/Environment.h"

namespace zelqo {

namespace {

CString Key(const char16_t* key) { return Environment::GetResourceString(CString(key)); }

// Reads the text form of a span. The error kinds decide which exception Parse raises.
class SpanTextParser {
 public:
  // ElementTooLarge arises only in ReadElement, which rewrites Overflow. Format has no case of its
  // own in Parse and takes the default branch.
  enum Error { None = 0, Format = 1, Overflow = 2, ElementTooLarge = 3, NullArgument = 4 };

  // Accepts blanks, an optional minus, then days, a time, or days.time, then blanks. "-1.02:03" is
  // 93,780 seconds below zero, or -937,800,000,000 ticks. The result stays 0 unless the whole text
  // is valid.
  bool TryRead(const CString& s, int64_t& result) {
    result = 0;
    if (CString::IsNullOrEmpty(s)) return Fail(NullArgument);
    Text_ = s.Data();
    Length_ = s.GetLength();
    Pos_ = -1;
    NextChar();
    SkipBlanks();
    bool negative = false;
    if (Ch_ == u'-') {
      negative = true;
      NextChar();
    }
    // Unsigned, so that a 64-bit overflow wraps and shows as a sign change below.
    uint64_t ticks = 0;
    // The first character after the digits decides before anything is consumed: "12:30" is a time,
    // while "12" and "12.01:00" start with days.
    if (PeekNonDigit() == u':') {
      if (!ReadTime(ticks)) return false;
    } else {
      int32_t days;
      // This many days is 9,223,371,936,000,000,000 ticks, just below 2^63. A time of day added to
      // it can pass 2^63 but stays far below 2^64, so the sign tests below catch every overflow.
      if (!ReadInteger(10'675'199, days)) return false;
      ticks = static_cast<uint64_t>(days) * CTimeSpan::TicksPerDay;
      if (Ch_ == u'.') {
        NextChar();
        uint64_t time;
        if (!ReadTime(time)) return false;
        ticks += time;
      }
    }
    int64_t value;
    if (negative) {
      // A magnitude of exactly 2^63 becomes INT64_MIN and is accepted, so
      // "-10675199.02:48:05.4775808" parses while the same text without the minus overflows.
      value = static_cast<int64_t>(0 - ticks);
      // A minus sign before zero is fine; a positive result means the magnitude passed 2^63.
      if (value > 0) return Fail(Overflow);
    } else {
      value = static_cast<int64_t>(ticks);
      if (value < 0) return Fail(Overflow);
    }
    SkipBlanks();
    // Checked by position, not by a zero character, so an embedded U+0000 is not an end.
    if (Pos_ < Length_) return Fail(Format);
    result = value;
    return true;
  }

  Error GetError() const { return Error_; }

 private:
  bool Fail(Error e) {
    Error_ = e;
    return false;
  }

  // Pos_ stops at Length_, where Ch_ becomes zero. That is neither a digit nor a separator, so the
  // reading loops end without bounds tests of their own.
  void NextChar() {
    if (Pos_ < Length_) ++Pos_;
    Ch_ = Pos_ < Length_ ? Text_[Pos_] : u'\0';
  }

  static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

  char16_t PeekNonDigit() const {
    for (int32_t i = Pos_; i < Length_; ++i)
      if (!IsDigit(Text_[i])) return Text_[i];
    return u'\0';
  }

  void SkipBlanks() {
    while (Pos_ < Length_ && (Ch_ == u' ' || Ch_ == u'\t')) NextChar();
  }

  // Leading zeros are free, so "007" reads as 7. Without a digit the error is Format, and value is
  // written only on success.
  bool ReadInteger(int32_t max, int32_t& value) {
    int64_t v = 0;
    int digits = 0;
    while (IsDigit(Ch_)) {
      // 2^28: one more digit could leave the 32-bit range.
      if (v >= 0x10000000) return Fail(Overflow);
      v = v * 10 + (Ch_ - u'0');
      if (v > INT32_MAX) return Fail(Overflow);
      ++digits;
      NextChar();
    }
    if (digits == 0) return Fail(Format);
    if (v > max) return Fail(Overflow);
    value = static_cast<int32_t>(v);
    return true;
  }

  // An overflow inside a time element means that element was too large.
  bool ReadElement(int32_t max, int32_t& value) {
    if (ReadInteger(max, value)) return true;
    // "24:00" therefore reports a too large element, while too many days stay a plain Overflow
    // because TryRead calls ReadInteger directly.
    if (Error_ == Overflow) Error_ = ElementTooLarge;
    return false;
  }

  // Hours and minutes are required, seconds and fraction optional. Text left over, as in "1:02.5",
  // is not refused here but by the end check in TryRead.
  bool ReadTime(uint64_t& ticks) {
    int32_t n;
    if (!ReadElement(23, n)) return false;
    ticks = static_cast<uint64_t>(n) * CTimeSpan::TicksPerHour;
    if (Ch_ != u':') return Fail(Format);
    NextChar();
    if (!ReadElement(59, n)) return false;
    ticks += static_cast<uint64_t>(n) * CTimeSpan::TicksPerMinute;
    if (Ch_ != u':') return true;
    NextChar();
    // Seconds may be missing before a fraction: "1:02:.5" is valid, but "1:02:" fails for lack of
    // a digit.
    if (Ch_ != u'.') {
      if (!ReadElement(59, n)) return false;
      ticks += static_cast<uint64_t>(n) * CTimeSpan::TicksPerSecond;
    }
    if (Ch_ == u'.') {
      NextChar();
      // The leading digits of the fraction: the first counts a tenth of a second.
      int64_t scale = 1'000'000;
      // Takes at most seven digits, so ".5" adds 5,000,000 ticks. An eighth digit stays unread and
      // makes TryRead report Format.
      while (scale > 0 && IsDigit(Ch_)) {
        ticks += static_cast<uint64_t>((Ch_ - u'0') * scale);
        scale /= 10;
        NextChar();
      }
    }
    return true;
  }

  // Points into the storage of the string given to TryRead and does not own it.
  const char16_t* Text_ = nullptr;
  int32_t Length_ = 0;
  int32_t Pos_ = -1;
  char16_t Ch_ = 0;
  // TryRead does not clear this, so it has meaning only after a failed read. Parse and TryParse
  // each use a new parser.
  Error Error_ = None;
};

// Needs a value from 0 to 99 and moves the caller's pointer on by two.
void AppendTwoDigits(char16_t*& out, int64_t value) {
  *out++ = static_cast<char16_t>(u'0' + value / 10);
  *out++ = static_cast<char16_t>(u'0' + value % 10);
}

}  // namespace

CTimeSpan CTimeSpan::Create(int32_t hours, int32_t minutes, int32_t seconds) noexcept {
  return CTimeSpan(TimeToTicks(hours, minutes, seconds));
}

CTimeSpan CTimeSpan::Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds) {
  return Create(days, hours, minutes, seconds, 0);
}

CTimeSpan CTimeSpan::Create(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                            int32_t milliseconds) {
  // Cannot overflow 64 bits: |days| < 2^31 gives under 2^58 milliseconds.
  int64_t totalMs = (int64_t{days} * 3600 * 24 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                    milliseconds;
  // Tested in milliseconds, before the scaling to ticks, because that multiplication is the step
  // that could leave 64 bits. Parts may be negative or oversized as long as the sum fits: 1 day
  // and -1 hour is 23 hours.
  if (totalMs > MaxMilliSeconds || totalMs < MinMilliSeconds)
    throw ArgumentOutOfRangeException(CString(), Key(u"Overflow_TimeSpanTooLong"));
  return CTimeSpan(totalMs * TicksPerMillisecond);
}

// 596,523 hours still fit. One more makes 2,147,486,400 seconds, which wraps to -2,147,480,896.
int64_t CTimeSpan::TimeToTicks(int32_t hour, int32_t minute, int32_t second) noexcept {
  // Summed in 32 bits with wrap-around, as the stored spans were computed.
  uint32_t total = static_cast<uint32_t>(hour) * 3600u + static_cast<uint32_t>(minute) * 60u +
                   static_cast<uint32_t>(second);
  return int64_t{static_cast<int32_t>(total)} * TicksPerSecond;
}

int32_t CTimeSpan::GetHashCode() const noexcept {
  // Small spans are their own hash. Larger ones fold both halves together, so 2^32 ticks hash to
  // 1, the same as a single tick.
  if (Ticks_ >= INT32_MIN && Ticks_ <= INT32_MAX) return static_cast<int32_t>(Ticks_);
  auto bits = static_cast<uint64_t>(Ticks_);
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

CTimeSpan CTimeSpan::Add(const CTimeSpan& other) const noexcept {
  // Added as unsigned because signed overflow is undefined in C++, while unsigned arithmetic
  // wraps.
  return CTimeSpan(static_cast<int64_t>(static_cast<uint64_t>(Ticks_) + static_cast<uint64_t>(other.Ticks_)));
}

CTimeSpan CTimeSpan::Subtract(const CTimeSpan& other) const noexcept {
  return CTimeSpan(static_cast<int64_t>(static_cast<uint64_t>(Ticks_) - static_cast<uint64_t>(other.Ticks_)));
}

CTimeSpan CTimeSpan::Negate() const {
  // INT64_MIN has no positive counterpart in 64 bits.
  if (Ticks_ == INT64_MIN) throw OverflowException(Key(u"Overflow_NegateTwosCompNum"));
  return CTimeSpan(-Ticks_);
}

int32_t CTimeSpan::CompareTo(const CObject& value) const {
  if (value.IsNull()) return 1;
  if (value.GetKind() != System_TimeSpan) throw ArgumentException(Key(u"Arg_MustBeTimeSpan"));
  return Compare(*this, CTimeSpan(value.ToTicks(System_TimeSpan)));
}

CObject CTimeSpan::ToCObject() const { return CObject::FromTicks(System_TimeSpan, Ticks_); }

CTimeSpan::operator CObject() const { return ToCObject(); }

CTimeSpan CTimeSpan::FromCObject(const CObject& value) { return Convert::ToTimeSpan(value); }

// The result is a fraction of a day. No term for days or for ticks below a millisecond enters the
// sum.
TDateTime CTimeSpan::ToDateTime() const noexcept {
  return Hours() / 24.0 + Minutes() / 1440.0 + Seconds() / 86400.0 + Milliseconds() / 86400000.0;
}

CTimeSpan CTimeSpan::FromDateTime(TDateTime value) noexcept {
  // Keeps the sign: 2.25 gives 0.25 and so 6 hours, -1.25 gives -6 hours. An infinite input
  // becomes NaN here.
  double fraction = value - std::trunc(value);
  // A fraction is below one day in magnitude, so the product fits; NaN carries no time.
  if (std::isnan(fraction)) return CTimeSpan(0);
  return CTimeSpan(static_cast<int64_t>(fraction * static_cast<double>(TicksPerDay)));
}

CString CTimeSpan::ToString() const {
  // Days and time are split before the sign is dropped, so MinValue prints too.
  int64_t days = Ticks_ / TicksPerDay;
  int64_t time = Ticks_ % TicksPerDay;
  // The longest text takes 26 characters: sign, eight day digits, dot, eight for the time, dot and
  // seven fraction digits.
  char16_t buffer[40];
  char16_t* out = buffer;
  if (Ticks_ < 0) {
    *out++ = u'-';
    // The remainder has the sign of Ticks_, so both parts are negated. Neither can overflow after
    // the division.
    days = -days;
    time = -time;
  }
  if (days != 0) {
    char16_t digits[20];
    int n = 0;
    // Digits come out lowest first and are copied in reverse. Zero days print neither a number nor
    // the dot.
    for (int64_t d = days; d != 0; d /= 10) digits[n++] = static_cast<char16_t>(u'0' + d % 10);
    while (n > 0) *out++ = digits[--n];
    *out++ = u'.';
  }
  AppendTwoDigits(out, time / TicksPerHour % 24);
  *out++ = u':';
  AppendTwoDigits(out, time / TicksPerMinute % 60);
  *out++ = u':';
  AppendTwoDigits(out, time / TicksPerSecond % 60);
  int64_t fraction = time % TicksPerSecond;
  if (fraction != 0) {
    *out++ = u'.';
    // Writes all seven digits, trailing zeros included: half a second prints as ".5000000", which
    // Parse reads back.
    for (int64_t scale = 1'000'000; scale > 0; scale /= 10) *out++ = static_cast<char16_t>(u'0' + fraction / scale % 10);
  }
  return CString(std::u16string_view(buffer, static_cast<size_t>(out - buffer)));
}

CTimeSpan CTimeSpan::Parse(const CString& s) {
  SpanTextParser parser;
  int64_t ticks;
  if (parser.TryRead(s, ticks)) return CTimeSpan(ticks);
  switch (parser.GetError()) {
    case SpanTextParser::Overflow:
      throw OverflowException(Key(u"Overflow_TimeSpanTooLong"));
    case SpanTextParser::ElementTooLarge:
      throw OverflowException(Key(u"Overflow_TimeSpanElementTooLarge"));
    // Empty text lands here as well as null, so Parse of an empty string raises
    // ArgumentNullException and not FormatException.
    case SpanTextParser::NullArgument:
      throw ArgumentNullException(CString(u"s"));
    default:
      throw FormatException(Key(u"Format_InvalidString"));
  }
}

bool CTimeSpan::TryParse(const CString& s, CTimeSpan& value) noexcept {
  SpanTextParser parser;
  int64_t ticks;
  bool ok = parser.TryRead(s, ticks);
  // A failed read overwrites the caller's value with zero, so a default stored there beforehand is
  // lost.
  value = CTimeSpan(ok ? ticks : 0);
  return ok;
}

CTimeSpanArray CTimeSpanArray::Create(int32_t length) {
  if (length < 0) throw ArgumentOutOfRangeException(CString(u"length"), Key(u"ArgumentOutOfRange_NeedNonNegNum"));
  CTimeSpanArray a;
  a.Data.resize(static_cast<size_t>(length));
  return a;
}

CTimeSpan CTimeSpanArray::GetItem(int32_t index) const {
  // Tested while still signed: converted to size_t, a negative index would become a huge offset.
  if (index < 0 || index >= Length()) throw IndexOutOfRangeException();
  return Data[static_cast<size_t>(index)];
}

void CTimeSpanArray::SetItem(int32_t index, const CTimeSpan& value) {
  if (index < 0 || index >= Length()) throw IndexOutOfRangeException();
  Data[static_cast<size_t>(index)] = value;
}

}  // namespace zelqo
