/*
 * Defines constructors and destructors out of line, because copying and releasing the Ref members
 * needs the row and properties interfaces complete, while the header only forward-declares them
 * and this unit includes data/IDataModel.h.
 */
#include "data/DataModelEventArgs.h"

#include "data/IDataModel.h"

namespace zelqo {

FilterEventArgs::FilterEventArgs(const Ref<IDataRow>& item) : Item_(item) {}
FilterEventArgs::~FilterEventArgs() = default;

RowPropertiesChangedEventArgs::RowPropertiesChangedEventArgs(const Ref<IDataRow>& row,
                                                             const Ref<IRowProperties>& oldProperties,
                                                             const Ref<IRowProperties>& newProperties)
    : OldProperties_(oldProperties), NewProperties_(newProperties), Row_(row) {}
RowPropertiesChangedEventArgs::~RowPropertiesChangedEventArgs() = default;

}  // namespace zelqo
