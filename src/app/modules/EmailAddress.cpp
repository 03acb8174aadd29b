/*
 * Decides whether a text has the form of an e-mail address in one pass, without backtracking. Each
 * character either moves a small state machine on or ends the scan with false. Reaching the end is
 * not enough: the last state must be inside a domain part, and there must be at least two such
 * parts.
 */
#include "app/modules/EmailAddress.h"

namespace zelqo {

namespace {

// Each state tells what was just read: Quote follows a closing quote, LocalPeriod a '.' before the
// '@', and ExpectSubdomain the '@' or a '.' in the domain.
enum class State { Begin, Atom, QuotedText, QuotedChar, Quote, LocalPeriod, ExpectSubdomain, Subdomain, Hyphen };

// The lower bound shuts out the blank and the control characters, and 127 is the delete character.
bool IsAtomChar(char16_t c) {
  if (c < 33 || c > 255 || c == 127) return false;
  switch (c) {
    case u'"': case u'(': case u')': case u',': case u'.': case u'/': case u':': case u';':
    case u'<': case u'>': case u'@': case u'[': case u'\\': case u']':
      return false;
    default:
      return true;
  }
}

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsLetterDigit(char16_t c) { return IsLetter(c) || (c >= u'0' && c <= u'9'); }
// 13 is the carriage return. A quote or backslash never gets here from the scan, which handles
// both first.
bool IsQuotedTextChar(char16_t c) { return c <= 255 && c != u'"' && c != 13 && c != u'\\'; }

}  // namespace

bool IsValidEmailAddress(const CString& text) {
  State state = State::Begin;
  int domainParts = 1;
  for (const char16_t c : text.View()) {
    bool stop = false;
    switch (state) {
      case State::Begin:
        if (IsAtomChar(c)) state = State::Atom;
        else if (c == u'"') state = State::QuotedText;
        else stop = true;
        break;
      case State::Atom:
        if (c == u'@') state = State::ExpectSubdomain;
        else if (c == u'.') state = State::LocalPeriod;
        else if (!IsAtomChar(c)) stop = true;
        break;
      case State::QuotedText:
        if (c == u'\\') state = State::QuotedChar;
        else if (c == u'"') state = State::Quote;
        else if (!IsQuotedTextChar(c)) stop = true;
        break;
      // Whatever follows a backslash is taken unchecked, so an escaped quote does not close the
      // quoted text.
      case State::QuotedChar:
        state = State::QuotedText;
        break;
      case State::Quote:
        if (c == u'@') state = State::ExpectSubdomain;
        else if (c == u'.') state = State::LocalPeriod;
        else stop = true;
        break;
      case State::LocalPeriod:
        if (IsAtomChar(c)) state = State::Atom;
        else if (c == u'"') state = State::QuotedText;
        else stop = true;
        break;
      case State::ExpectSubdomain:
        if (IsLetter(c)) state = State::Subdomain;
        else stop = true;
        break;
      case State::Subdomain:
        if (c == u'.') state = State::ExpectSubdomain, ++domainParts;
        else if (c == u'-') state = State::Hyphen;
        else if (!IsLetterDigit(c)) stop = true;
        break;
      // Further hyphens stay in this state, but a part cannot end here: "b--c" passes and "b-."
      // stops.
      case State::Hyphen:
        if (IsLetterDigit(c)) state = State::Subdomain;
        else if (c != u'-') stop = true;
        break;
    }
    if (stop) return false;
  }
  return state == State::Subdomain && domainParts >= 2;
}

}  // namespace zelqo
