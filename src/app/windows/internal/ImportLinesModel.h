// ImportLinesModel: the import dialog's progress list as a table of lines (kind, item,
// message), for a list view. A file of 50,000 tasks makes 50,000 lines: each is three
// shared strings here, turned into text only for the rows a view paints, where a list
// widget's item per line held some 600 bytes of copies and took seconds to lay out and free.
//
//   ImportLinesModel lines;
//   view->setModel(&lines);
//   lines.Append({u"T", u"Task 1", u"imported"});   // not in the view yet
//   lines.ShowAppended();                          // one insertion for all appended lines
//
// Lifetime: owned by its dialog (a view lets go of a model that goes). GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

#include "app/modules/XmlProjectImport.h"

namespace zelqo::internal {

class ImportLinesModel : public QAbstractTableModel {
 public:
  // The columns: kind (no caption), "Item", "Message".
  static constexpr int ColumnCount = 3;

  explicit ImportLinesModel(QObject* parent = nullptr);

  // Keeps line for the next ShowAppended.
  void Append(const ImportLine& line);
  // Lines appended and not yet shown.
  bool HasAppended() const noexcept { return Shown_ < Lines_.size(); }
  // Puts every appended line into the model's rows at once.
  void ShowAppended();
  // Changes the message of the last shown line.
  void SetLastMessage(const CString& message);
  // Drops every line.
  void Clear();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // Text, and the same text as tool tip for the item and the message.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  std::vector<ImportLine> Lines_;
  // Rows the views know of: the first Shown_ lines.
  size_t Shown_ = 0;
};

}  // namespace zelqo::internal
