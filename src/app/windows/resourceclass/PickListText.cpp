/*
 * Converts pick lists between their stored form and memo text. Passing through both functions also
 * normalises a list: "a\r\nb" is shown as "a\nb" and comes back as "a\r\nb\r\n".
 */
#include "app/windows/resourceclass/PickListText.h"

#include <QStringList>

#include "drawing/internal/QtText.h"

namespace zelqo {

QString PickListToMemo(const CString& pickList) {
  QString text = internal::ToQString(pickList);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Only one line end goes, so a trailing empty value survives: "a\r\n\r\n" becomes "a\n".
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

CString MemoToPickList(const QString& memo) {
  if (memo.isEmpty()) return CString(u"");
  QStringList lines = memo.split(QLatin1Char('\n'));
  // A final line end leaves no line of its own.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return internal::FromQString(text);
}

}  // namespace zelqo
