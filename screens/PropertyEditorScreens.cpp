// The property editor and the collection editor: the "Collection editor" dialog over three
// grid columns with the second one selected (its Css, ExpandImage and Header helpers show as
// sub-rows), and a property editor alone over a Gantt bar template, whose BarRepeat and
// Options sets show one True/False row per member.
#include <memory>

#include "ScreenCatalog.h"
#include "framework/collections/CArrayList.h"
#include "gantt/TGanttbarTemplate.h"
#include "grid/TTreeControl.h"
#include "grid/collection/TCollectionEditorDialog.h"
#include "grid/column/TTreeColumn.h"
#include "grid/properties/TPropertyEditor.h"

namespace zelqo::screens {

namespace {

Ref<IList> ThreeColumns() {
  Ref<CArrayList> columns = MakeRef<CArrayList>();
  const struct {
    const char16_t* property;
    const char16_t* caption;
    const char16_t* cssClass;
  } rows[] = {{u"Description", u"Task", u"hierarchy"}, {u"Start", u"Start", u"date"}, {u"Stop", u"Finish", u"date"}};
  for (const auto& row : rows) {
    Ref<TTreeColumn> column = MakeRef<TTreeColumn>();
    column->set_PropertyName(CString(row.property));
    column->set_Caption(CString(row.caption));
    column->get_Css()->set_CssClass(CString(row.cssClass));
    column->get_ExpandImage()->set_CssClass(CString(u"expandimage"));
    column->get_Header()->set_CssClass(CString(u"low_header"));
    columns->Add(CObject(Ref<ITreeColumn>(column)));
  }
  return columns;
}

std::unique_ptr<QWidget> CollectionEditorDialog() {
  auto dialog = std::make_unique<TCollectionEditorDialog>();
  dialog->set_DataList(ThreeColumns());
  TTreeControl* items = dialog->get_Editor()->get_ListItemsControl();
  items->set_Current(1);
  // Before the dialog is laid out only one row fits, so the selection scrolled: show the top.
  items->set_TopRow(0);
  return dialog;
}

std::unique_ptr<QWidget> PropertyEditorAlone() {
  Ref<TGanttbarTemplate> bar = MakeRef<TGanttbarTemplate>();
  bar->set_Name(CString(u"Taskbar"));
  bar->set_CaptionField(CString(u"Description"));
  bar->set_StartField(CString(u"Start"));
  bar->set_StopField(CString(u"Stop"));
  bar->set_Options(GanttbarOptions{GanttbarOption_Selectable, GanttbarOption_CanDrag, GanttbarOption_CanMove,
                                   GanttbarOption_CanResizeBack});
  auto editor = std::make_unique<TPropertyEditor>();
  editor->setWindowTitle(QStringLiteral("Property editor"));
  editor->resize(320, 520);
  editor->set_Item(CObject(Ref<IGanttbarTemplate>(bar)));
  editor->set_Key(CString(u"Options.GanttbarOption_CanDrag"));
  return editor;
}

}  // namespace

static void AddPropertyEditorScreens(std::vector<ScreenEntry>& screens) {
  screens.push_back({"collection_editor", &CollectionEditorDialog});
  screens.push_back({"property_editor", &PropertyEditorAlone});
}

static const ScreenRegistration kPropertyEditorScreens(&AddPropertyEditorScreens);

}  // namespace zelqo::screens
