#include "app/windows/internal/ImportLinesModel.h"

#include "drawing/internal/QtText.h"

namespace zelqo::internal {

ImportLinesModel::ImportLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

void ImportLinesModel::Append(const ImportLine& line) { Lines_.push_back(line); }

void ImportLinesModel::ShowAppended() {
  if (!HasAppended()) return;
  beginInsertRows(QModelIndex(), static_cast<int>(Shown_), static_cast<int>(Lines_.size()) - 1);
  Shown_ = Lines_.size();
  endInsertRows();
}

void ImportLinesModel::SetLastMessage(const CString& message) {
  if (Shown_ == 0) return;
  Lines_[Shown_ - 1].Message = message;
  const QModelIndex changed = index(static_cast<int>(Shown_) - 1, 2);
  emit dataChanged(changed, changed);
}

void ImportLinesModel::Clear() {
  beginResetModel();
  // The memory goes too: the next file's lines start small.
  std::vector<ImportLine>().swap(Lines_);
  Shown_ = 0;
  endResetModel();
}

int ImportLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(Shown_);
}

int ImportLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ImportLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<size_t>(index.row()) >= Shown_) return {};
  if (role != Qt::DisplayRole && !(role == Qt::ToolTipRole && index.column() > 0)) return {};
  const ImportLine& line = Lines_[static_cast<size_t>(index.row())];
  switch (index.column()) {
    case 0:
      return ToQString(line.Kind);
    case 1:
      return ToQString(line.Item);
    case 2:
      return ToQString(line.Message);
    default:
      return {};
  }
}

QVariant ImportLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case 1:
      return QStringLiteral("Item");
    case 2:
      return QStringLiteral("Message");
    default:
      return QString();
  }
}

}  // namespace zelqo::internal
