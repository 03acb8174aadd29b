// The chart's bar building and row layout: the selectors of rows, bars and bar images, the
// bars a row gets from the templates (with repeats, milestones, captions and progress bars),
// the lanes of a row, the geometry of one bar and its rendering into an image, and a
// template's sample for a legend.
#include <algorithm>
#include <vector>

#include "css/Renderer.h"
#include "css/TStyleSelector.h"
#include "css/TStyleSelectorList.h"
#include "drawing/CGraphics.h"
#include "drawing/Matrix.h"
#include "framework/collections/generic/CDictionary.h"
#include "framework/resources/CBitmap.h"
#include "framework/system/Convert.h"
#include "gantt/TCustomGanttChart.h"
#include "gantt/TGanttbar.h"
#include "projectmodel/ProjectEnums.h"

namespace zelqo {

namespace {

// The order of the arguments is the order of the chain: callers pass the chart's own selector
// first and the element's after it.
Ref<IStyleSelectorList> ChainOf(std::initializer_list<Ref<IStyleSelector>> selectors) {
  Ref<TStyleSelectorList> chain = MakeRef<TStyleSelectorList>();
  for (const Ref<IStyleSelector>& selector : selectors) chain->Add(CObject::FromInterface(selector));
  return chain;
}

// A null css gives an element with empty class and style, as GetRowStyle uses it; callers then set
// the facts that apply, such as level or task type.
Ref<TStyleSelector> SelectorOf(const char16_t* element, const Ref<ICssHelper>& css, const CObject& source) {
  return MakeRef<TStyleSelector>(CString(element), css ? css->get_CssClass() : CString(), CString(),
                                 css ? css->get_CssStyle() : CString(), source);
}

// Field values can be missing in two ways, as a null object or as a database null, and both count
// as no value here.
bool IsDbNullOrNull(const CObject& value) { return value.IsNull() || value.GetKind() == System_DBNull; }

// The space a row's style takes above its bars: top padding plus top border width, where a missing
// padding or border counts as 0. Padding 3 and border 1 give 4. LayoutRow starts its first lane
// below it.
int32_t TopInset(IStyle* style) {
  int32_t inset = 0;
  if (Ref<IBox> padding = style->get_Padding()) inset += padding->get_Top();
  if (Ref<IBorderStyle> border = style->get_Border())
    if (Ref<IBorderLineStyle> top = border->get_Top()) inset += top->get_Width();
  return inset;
}

int32_t BottomInset(IStyle* style) {
  int32_t inset = 0;
  if (Ref<IBox> padding = style->get_Padding()) inset += padding->get_Bottom();
  if (Ref<IBorderStyle> border = style->get_Border())
    if (Ref<IBorderLineStyle> bottom = border->get_Bottom()) inset += bottom->get_Width();
  return inset;
}

// The shadow boundary of bounds under style, and the bar moved down when it reaches above 0.
void SetShadowBoundary(IGanttBar* bar, IStyle* style, const CRectangle& bounds) {
  CRectangle shadow = bounds;
  if (style)
    if (Ref<IShadow> s = style->get_Shadow(); s && s->Showing()) {
      CRectangle moved = bounds;
      moved.Offset(s->get_OffsetX(), s->get_OffsetY());
      // The union keeps the unmoved bounds in, so the boundary covers both the bar and its shadow.
      // Bounds from y 0 to 10 with a shadow offset of 4 down reach from 0 to 14.
      shadow = CRectangle::Union(bounds, moved);
    }
  bar->set_ShadowBoundary(shadow);
  // A shadow falling upwards would stick out of the lane's top. With bounds at y 0 and an offset
  // of -3 the boundary starts at -3, so the bar moves down by 3.
  if (shadow.Y() < 0) bar->Offset(0, -shadow.Y());
}

// The image of a style, when it loads.
Ref<CBitmap> LoadedImage(const Ref<IStyle>& style) {
  if (!style) return nullptr;
  Ref<CBitmap> image = style->LoadImage();
  return image && image->Width() > 0 ? image : nullptr;
}

}  // namespace

// --- styles ---

Ref<IStyle> TCustomGanttChart::GetRowStyle(const Ref<IGanttRow>& row) {
  // Everything a row's selector depends on besides the chart's own style. Rows with equal facts
  // can share one resolved style, so a new fact that affects the selector must go in here too, or
  // rows would get each other's styles.
  const RowFacts facts{row->HasChildren(), row->Level(), row->get_IsExpanded(), row->get_Index() % 2 != 0};
  // A LoadStyle handler is handed the row as source and may answer differently for each row, so
  // styles are shared only when there is none.
  const bool shared = !HasLoadStyle();
  if (shared) {
    // Must come before the lookup: the known styles hold only for the sheet, class and inline
    // style they were resolved with.
    RowStyles_.Validate(GetStyleSheet().get(), get_Css()->get_CssClass(), get_Css()->get_CssStyle());
    if (const Ref<IStyle>* known = RowStyles_.Find(facts)) return *known;
  }
  // The style cache keeps the chain: a shared resolution keeps no row alive through it.
  const CObject source = shared ? CObject() : CObject::FromInterface(row);
  Ref<TStyleSelector> element = SelectorOf(u"ganttrow", nullptr, source);
  facts.ApplyTo(*element);
  Ref<IStyle> style = DoLoadStyle(ChainOf({GetStyleSelector(), element}), source);
  if (shared) RowStyles_.Add(facts, style);
  return style;
}

// The type name the selector is matched on, in lower case. Without a task type column, without a
// data row or with an empty field the task counts as normal.
CString TCustomGanttChart::TaskTypeName(const Ref<IDataRow>& dataRow) {
  int32_t type = TaskType::Normal;
  if (TaskTypeDataColumn_ && dataRow) {
    CObject value = DataModelView_->get_DataModel()->GetFieldValue(TaskTypeDataColumn_.get(), dataRow.get());
    if (!IsDbNullOrNull(value)) type = value.ToInteger();
  }
  return TaskType(type).ToString().ToLower();
}

// Resolves a template's style for one data row. viewRow is null for a child repeated on its
// parent's row; the expanded and odd-row facts are then left unset, as they belong to a row of the
// view.
Ref<IStyle> TCustomGanttChart::GetBarStyle(const Ref<IDataRowView>& viewRow, const Ref<IDataRow>& dataRow, bool isRepeat,
                                           const Ref<IGanttbarTemplate>& barTemplate) {
  Ref<TStyleSelector> element = SelectorOf(u"ganttbar", barTemplate->get_Css(), CObject());
  element->set_HasChildren(View_->DataRowHasChildren(dataRow));
  element->set_Level(dataRow->get_Level());
  if (viewRow) {
    element->set_IsExpanded(View_->IsRowExpanded(Ref<IBaseInterface>(viewRow)));
    element->set_IsOddRow(View_->ViewIndex(Ref<IBaseInterface>(viewRow)) % 2 != 0);
  }
  element->set_IsRepeat(isRepeat);
  element->set_TaskType(TaskTypeName(dataRow));
  // The style's source is the pair (data row, template).
  const CObject source(Ref<IBaseInterface>(MakeRef<CKeyValuePair<Ref<IDataRow>, Ref<IGanttbarTemplate>>>(dataRow, barTemplate)));
  element->set_Source(source);
  return DoLoadStyle(ChainOf({GetStyleSelector(), element}), source);
}

// Resolves the style of a start, stop or milestone image, or null when the template names neither
// class nor inline style for it. Unlike GetBarStyle the chain holds the image's selector alone,
// without the chart's own, and row facts come from the row drawn on, which for a repeat is the
// parent's.
Ref<IStyle> TCustomGanttChart::GetBarImageStyle(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat,
                                                const Ref<ICssHelper>& image) {
  if (!image || (CString::IsNullOrEmpty(image->get_CssClass()) && CString::IsNullOrEmpty(image->get_CssStyle()))) return nullptr;
  Ref<TStyleSelector> element = SelectorOf(u"ganttbar", image, CObject::FromInterface(dataRow));
  element->set_HasChildren(View_->DataRowHasChildren(dataRow));
  element->set_Level(dataRow->get_Level());
  element->set_IsExpanded(row->get_IsExpanded());
  element->set_IsOddRow(row->get_Index() % 2 != 0);
  element->set_IsRepeat(isRepeat);
  return DoLoadStyle(ChainOf({element}), CObject::FromInterface(dataRow));
}

// The sheet keeps the selectors it has resolved, sources included, and may outlive the chart:
// the chart itself is never handed as a source.
Ref<IStyle> TCustomGanttChart::GetStyle(const Ref<ICssHelper>& helper, const CObject& source) {
  return DoLoadStyle(ChainOf({SelectorOf(u"gantt", helper, source)}), source);
}

// Draws one template into lane without any data row, and returns whether something was drawn. It
// follows the geometry of MeasureBar, so a change to bar placement there belongs here as well.
bool TCustomGanttChart::PaintTemplateSample(CGraphics& graphics, const Ref<IGanttbarTemplate>& barTemplate,
                                            const CRectangle& lane) {
  if (!barTemplate->get_Visible() || lane.IsEmpty()) return false;
  // The same rule as in GetBarDates: a template without a stop field can only give milestones.
  const bool milestone = CString::IsNullOrEmpty(barTemplate->get_StopField());
  // A template may be styled for leaf tasks or for parents only. The leaf form is tried first, and
  // the first visible style is the one drawn.
  for (const bool hasChildren : {false, true}) {
    const auto selector = [hasChildren](const Ref<ICssHelper>& css) {
      Ref<TStyleSelector> element = SelectorOf(u"ganttbar", css, CObject());
      element->set_HasChildren(hasChildren);
      element->set_TaskType(TaskType(TaskType::Normal).ToString().ToLower());
      return element;
    };
    const Ref<IStyle> style = DoLoadStyle(ChainOf({GetStyleSelector(), selector(barTemplate->get_Css())}), CObject());
    if (!style || !style->get_visibility()) continue;
    const auto imageStyle = [&](const Ref<ICssHelper>& image) -> Ref<IStyle> {
      if (!image || (CString::IsNullOrEmpty(image->get_CssClass()) && CString::IsNullOrEmpty(image->get_CssStyle())))
        return nullptr;
      return DoLoadStyle(ChainOf({selector(image)}), CObject());
    };
    // Drawn into a picture of the lane first, as the chart draws its bars, so that the style's
    // shadow falls as on the chart.
    Ref<CBitmap> picture = MakeRef<CBitmap>(lane.Width(), lane.Height(), CPixelFormat::Format32bppARGB);
    std::unique_ptr<CGraphics> into = CGraphics::FromImage(*picture);
    const CRectangle whole(0, 0, lane.Width(), lane.Height());
    const auto drawImage = [&](const Ref<IStyle>& image, const CRectangle& outer) {
      const Ref<CBitmap> bitmap = LoadedImage(image);
      if (!bitmap) return false;
      const CRectangle rect = Renderer::GetImageOuterRectangle(image.get(), outer, *bitmap);
      into->DrawImage(*bitmap, rect.X(), rect.Y());
      return true;
    };
    Ref<IStyle> rendered = style;
    if (milestone) {
      // At the lane's middle, as at a milestone's date.
      rendered = imageStyle(barTemplate->get_MilestoneImage());
      // A rectangle of width 0 marks a date rather than a span: in a lane 100 wide the image is
      // placed around x 50. Without a loadable image a milestone has nothing to show, so the
      // sample fails.
      if (!drawImage(rendered, CRectangle(whole.Width() / 2, 0, 0, whole.Height()))) return false;
    } else {
      // A height of 0 means the style gives none, and the distance between top and bottom is used:
      // top 4 and bottom 16 give 12.
      const int32_t height = style->get_Height() != 0 ? style->get_Height() : style->get_Bottom() - style->get_Top();
      CRectangle body(style->get_Left(), style->get_Top(), whole.Width() - style->get_Left() - style->get_Right(), height);
      body = style->AdjustRectangleWithPadding(body, false);
      Renderer::RenderBackground(*into, style.get(), body);
      Renderer::RenderBorders(*into, style.get(), body, Borders::All);
      // Start and stop images are optional here, so the result of drawImage is ignored; they are
      // placed against the whole lane, not the inset body.
      drawImage(imageStyle(barTemplate->get_StartImage()), whole);
      drawImage(imageStyle(barTemplate->get_StopImage()), whole);
    }
    // The drawing surface is closed before its picture is read, so that drawing on it has ended
    // when RenderImage copies it.
    into.reset();
    // rendered is the image's style for a milestone and the bar's style otherwise, so the effects
    // applied to the picture come from what was drawn in it.
    Renderer::RenderImage(graphics, rendered.get(), lane.X(), lane.Y(), *picture);
    return true;
  }
  return false;
}

// The style for a bar's state. Active wins over hover when both are set; a state without a style
// of its own falls back to the normal style, so an active bar without an active style does not
// take the hover one.
Ref<IStyle> TCustomGanttChart::GetStateStyle(const Ref<IStyle>& style, GanttbarStateFlags state) {
  if (!style) return style;
  Ref<IStyle> sub;
  if (state.Contains(GanttbarState_Active)) sub = style->get_Active();
  else if (state.Contains(GanttbarState_Hover)) sub = style->get_Hover();
  return sub ? sub : style;
}

// Lets the BarLoaded handler decide whether a bar is shown; without a handler each bar is.
bool TCustomGanttChart::DoBarLoaded(const Ref<IGanttBar>& bar) {
  if (!BarLoaded_) return true;
  BarLoadedEventArgs args(bar);
  BarLoaded_(this, &args);
  return args.Show();
}

Ref<IGanttbarTemplate> TCustomGanttChart::FindTemplate(const CString& name) {
  for (int32_t i = 0; i < BarTemplates_->Count(); ++i) {
    Ref<IGanttbarTemplate> candidate = BarTemplates_->get_Item_template(i);
    if (candidate->get_Name() == name) return candidate;
  }
  return nullptr;
}

// --- bars ---

void TCustomGanttChart::CreateBarsForRow(const Ref<IGanttRow>& row) {
  Ref<IDataRowView> viewRow = Query<IDataRowView>(row->get_DataRow());
  Ref<IDataRow> dataRow = viewRow->get_Row();
  const bool hasChildren = row->HasChildren();
  const bool expanded = hasChildren && row->get_IsExpanded();
  for (int32_t i = 0; i < BarTemplates_->Count(); ++i) {
    Ref<IGanttbarTemplate> barTemplate = BarTemplates_->get_Item_template(i);
    if (!barTemplate->get_Visible()) continue;
    Ref<IStyle> style = GetBarStyle(viewRow, dataRow, false, barTemplate);
    if (style && style->get_visibility()) CreateBar(row, dataRow, false, style, barTemplate);
    // From here on only parents matter: a template may also repeat the bars of the children on the
    // parent's row, even when the parent's own bar is hidden by its style.
    if (!hasChildren) continue;
    const BarRepeatFlags repeat = barTemplate->get_BarRepeat();
    // The two flags are separate choices. A template with only BarRepeat_OnCollapsedParent shows
    // the children's bars on the parent while it is collapsed and drops them once the children
    // have visible rows.
    if (!(expanded ? repeat.Contains(BarRepeat_OnExpandedParent) : repeat.Contains(BarRepeat_OnCollapsedParent)))
      continue;
    Ref<IRowList> children = row->Children();
    for (int32_t c = 0; children && c < children->Count(); ++c) {
      Ref<IDataRow> child = children->get_Row(c);
      // Children that are parents themselves are skipped, so only leaf tasks among the direct
      // children are repeated.
      if (View_->DataRowHasChildren(child)) continue;
      Ref<IStyle> childStyle = GetBarStyle(nullptr, child, true, barTemplate);
      if (childStyle && childStyle->get_visibility()) CreateBar(row, child, true, childStyle, barTemplate);
    }
  }
}

// Decides what a template draws for a data row. An early return leaves Kind at its initial value,
// and CreateBar makes nothing for None. Start 3 March with stop 5 March gives a bar; stop 3 March,
// or an earlier one, gives a milestone at the start.
TCustomGanttChart::BarDates TCustomGanttChart::GetBarDates(const Ref<IDataRow>& dataRow,
                                                           const Ref<IGanttbarTemplate>& barTemplate) {
  BarDates dates;
  if (CString::IsNullOrEmpty(barTemplate->get_StartField())) return dates;
  const CObject start = DataRowValue(dataRow, barTemplate->get_StartField());
  if (IsDbNullOrNull(start)) return dates;
  dates.Start = Convert::ToDateTime(start);
  // A date of 0 ticks is treated as no date, like an empty field.
  if (dates.Start.Ticks() == 0) return dates;
  if (CString::IsNullOrEmpty(barTemplate->get_StopField())) {
    dates.Kind = BarDates::Milestone;
    return dates;
  }
  const CObject stop = DataRowValue(dataRow, barTemplate->get_StopField());
  // An empty stop value in a template that names a stop field gives no bar at all; only a template
  // without a stop field turns a lone start into a milestone.
  if (IsDbNullOrNull(stop)) return dates;
  dates.Stop = Convert::ToDateTime(stop);
  dates.Kind = dates.Stop > dates.Start ? BarDates::Bar : BarDates::Milestone;
  return dates;
}

// Answers an unnamed field and an unknown column with a database null, so callers handle a
// misconfigured template and an empty field with the same single test.
CObject TCustomGanttChart::DataRowValue(const Ref<IDataRow>& dataRow, const CString& field) {
  if (CString::IsNullOrEmpty(field)) return CObject::DBNullValue();
  Ref<IDataModelColumn> column = DataModelView_->get_DataModel()->get_Columns()->FindColumn(field);
  if (!column) return CObject::DBNullValue();
  return DataModelView_->get_DataModel()->GetFieldValue(column.get(), dataRow.get());
}

CString TCustomGanttChart::GetBarCaption(const Ref<IDataRow>& dataRow, const Ref<IGanttbarTemplate>& barTemplate) {
  if (CString::IsNullOrEmpty(barTemplate->get_CaptionField())) return CString();
  const CObject value = DataRowValue(dataRow, barTemplate->get_CaptionField());
  return IsDbNullOrNull(value) ? CString() : value.ToString();
}

// Makes the bar or milestone of one template for one data row. dataRow may differ from the row's
// own: for a repeat it is the child's, while the bar still goes into the parent's row.
void TCustomGanttChart::CreateBar(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat,
                                  const Ref<IStyle>& style, const Ref<IGanttbarTemplate>& barTemplate) {
  const BarDates dates = GetBarDates(dataRow, barTemplate);
  if (dates.Kind == BarDates::None) return;
  if (dates.Kind == BarDates::Milestone) {
    Ref<IStyle> image = GetBarImageStyle(row, dataRow, isRepeat, barTemplate->get_MilestoneImage());
    // A milestone is drawn as its image only, so without an image style there is nothing to make.
    if (!image) return;
    // The image's style is passed twice, since a milestone has no separate body style; the return
    // below also means milestones get no progress bar.
    Ref<IGanttBar> milestone =
        MakeRef<TGanttbar>(barTemplate, dates.Start, GetBarCaption(dataRow, barTemplate), row.get(), dataRow.get(),
                           image, image);
    if (DoBarLoaded(milestone)) AddBar(row, milestone);
    return;
  }
  Ref<IStyle> startImage = GetBarImageStyle(row, dataRow, isRepeat, barTemplate->get_StartImage());
  Ref<IStyle> stopImage = GetBarImageStyle(row, dataRow, isRepeat, barTemplate->get_StopImage());
  Ref<IGanttBar> bar = MakeRef<TGanttbar>(barTemplate, dates.Start, dates.Stop, GetBarCaption(dataRow, barTemplate),
                                          row.get(), dataRow.get(), style, startImage, stopImage);
  if (DoBarLoaded(bar)) AddBar(row, bar);
  CreateProgressBar(row, dataRow, isRepeat, bar, barTemplate);
}

void TCustomGanttChart::AddBar(const Ref<IGanttRow>& row, const Ref<IGanttBar>& bar) {
  row->get_Bars()->Add(CObject::FromInterface(bar));
  // A bar can arrive already active, so the selection is brought in line here; the test keeps a
  // bar from being listed twice.
  if (bar->get_State().Contains(GanttbarState_Active) && !SelectedBars_->Contains(CObject::FromInterface(bar)))
    SelectedBars_->Add(CObject::FromInterface(bar));
}

// Lays a second bar over bar to show progress. The template names another template, whose start
// field gives the beginning and whose stop field gives either an end date or a share of the bar's
// duration. Any missing template, hidden style or empty value means no progress bar.
void TCustomGanttChart::CreateProgressBar(const Ref<IGanttRow>& row, const Ref<IDataRow>& dataRow, bool isRepeat,
                                          const Ref<IGanttBar>& bar, const Ref<IGanttbarTemplate>& barTemplate) {
  if (CString::IsNullOrEmpty(barTemplate->get_Progressbar())) return;
  Ref<IGanttbarTemplate> progressTemplate = FindTemplate(barTemplate->get_Progressbar());
  if (!progressTemplate) return;
  Ref<IStyle> progressStyle =
      GetBarStyle(Query<IDataRowView>(row->get_DataRow()), dataRow, isRepeat, progressTemplate);
  if (!progressStyle || !progressStyle->get_visibility()) return;
  const CObject startValue = DataRowValue(dataRow, progressTemplate->get_StartField());
  if (IsDbNullOrNull(startValue)) return;
  const CObject endValue = DataRowValue(dataRow, progressTemplate->get_StopField());
  if (IsDbNullOrNull(endValue)) return;
  const CDateTime progressStart = Convert::ToDateTime(startValue);
  const int64_t duration = bar->get_Stop().Ticks() - bar->get_Start().Ticks();
  CDateTime progressEnd;
  switch (endValue.GetKind()) {
    case System_DateTime: progressEnd = Convert::ToDateTime(endValue); break;
    // A whole number is a percentage of the main bar's duration: 40 on a bar of 10 days ends 4
    // days after the progress start. The product is taken before the division, so the fraction is
    // not lost.
    case System_Int32:
      progressEnd = progressStart.AddTicks(duration * endValue.ToInteger() / 100);
      break;
    // A floating-point value is a fraction, not a percentage: 0.4 on 10 days gives 4 days, where
    // 40.0 would run far beyond the bar and be cut off below.
    case System_Double:
      progressEnd = progressStart.AddTicks(static_cast<int64_t>(static_cast<double>(duration) * endValue.ToDouble()));
      break;
    default: break;
  }
  // Progress never reaches past its bar: 120 percent of 10 days is cut back to the bar's stop. A
  // result that does not lie after the start, such as 0 percent, then yields no bar.
  if (progressEnd > bar->get_Stop()) progressEnd = bar->get_Stop();
  if (!(progressEnd > progressStart)) return;
  Ref<IGanttBar> progress = MakeRef<TGanttbar>(
      progressTemplate, progressStart, progressEnd, CString(), row.get(), dataRow.get(), progressStyle,
      GetBarImageStyle(row, dataRow, isRepeat, barTemplate->get_StartImage()),
      GetBarImageStyle(row, dataRow, isRepeat, barTemplate->get_StopImage()));
  const int32_t barZ = bar->get_Style() ? bar->get_Style()->get_ZIndex() : 0;
  // LayoutRow stacks overlapping bars of equal z-index in separate lanes. A z-index at least one
  // above the bar's puts the progress bar in another layer, so that the two may overlap instead.
  progressStyle->set_ZIndex(std::max(progressStyle->get_ZIndex(), barZ + 1));
  progress->set_Parent(bar.get());
  if (DoBarLoaded(bar)) AddBar(row, progress);
}

// --- layout and measuring ---

void TCustomGanttChart::SetStyleHeight(const Ref<IGanttRow>& row) {
  Ref<IStyle> style = row->get_Style();
  if (!style) return;
  if (style->get_Height() >= 1) row->set_Height(style->get_Height());
  else if (style->get_MinHeight() > 0) row->set_Height(style->get_MinHeight());
}

// Places a row's bars in lanes and grows the row to fit them. It measures each bar, gives it the
// first free lane, adds up the lane heights, measures again if the row had to grow, and finally
// moves the bars down to their lanes.
void TCustomGanttChart::LayoutRow(const Ref<IGanttRow>& row) {
  Ref<IStyle> style = row->get_Style();
  SetStyleHeight(row);
  const bool fixed = style && style->get_Height() >= 1;
  // A maximum height limits growth only; it is ignored when the height is fixed. 0 means no limit.
  const int32_t cap = style && !fixed && style->get_MaxHeight() > 0 ? style->get_MaxHeight() : 0;
  const int32_t topInset = style ? TopInset(style.get()) : 0;
  const int32_t bottomInset = style ? BottomInset(style.get()) : 0;
  auto capped = [&](int32_t needed) { return cap > 0 ? std::min(needed, cap) : needed; };

  Ref<IGanttbarList> bars = row->get_Bars();
  const int32_t count = bars->Count();
  if (count == 0) {
    if (!fixed) {
      const int32_t needed = capped(topInset + bottomInset);
      if (row->get_Height() < needed) row->set_Height(needed);
    }
    return;
  }
  struct Layer {
    int32_t ZIndex;
    std::vector<CDateTime> LaneStops;
  };
  // Each z-index has its own set of lane occupancy, so bars in different layers never push each
  // other down. Lane heights are shared by all layers, as lane 1 must lie at the same place in
  // each.
  std::vector<Layer> layers;
  std::vector<int32_t> laneHeights;
  std::vector<int32_t> barLanes(static_cast<size_t>(count));
  const int32_t rowHeight = row->get_Height();
  for (int32_t i = 0; i < count; ++i) {
    Ref<IGanttBar> bar = bars->get_Item_bar(i);
    MeasureBar(bar, rowHeight);
    const int32_t z = bar->get_Style() ? bar->get_Style()->get_ZIndex() : 0;
    auto layer = std::find_if(layers.begin(), layers.end(), [z](const Layer& l) { return l.ZIndex == z; });
    if (layer == layers.end()) layer = layers.insert(layers.end(), Layer{z, {}});
    // A lane is free when its last bar stops at or before this one's start. Bars of one layer over
    // days 1 to 5, 3 to 8 and 5 to 9 get lanes 0, 1 and 0.
    size_t lane = 0;
    while (lane < layer->LaneStops.size() && layer->LaneStops[lane] > bar->get_Start()) ++lane;
    if (lane == layer->LaneStops.size()) layer->LaneStops.push_back(bar->get_Stop());
    else layer->LaneStops[lane] = bar->get_Stop();
    if (lane >= laneHeights.size()) laneHeights.resize(lane + 1, 0);
    // MeasureBar places a bar from y 0, so the bottom of its shadow boundary is the height the
    // lane needs, shadow included.
    laneHeights[lane] = std::max(laneHeights[lane], bar->get_ShadowBoundary().Bottom());
    barLanes[static_cast<size_t>(i)] = static_cast<int32_t>(lane);
  }
  std::vector<int32_t> laneOffsets(laneHeights.size(), 0);
  // Each lane starts where the one above ends: heights 20, 15 and 10 give offsets 0, 20 and 35.
  for (size_t k = 1; k < laneHeights.size(); ++k) laneOffsets[k] = laneOffsets[k - 1] + laneHeights[k - 1];
  if (!fixed) {
    int32_t needed = topInset + bottomInset;
    for (int32_t h : laneHeights) needed += h;
    needed = capped(needed);
    // The first measuring used the old row height. Once the row grows, each bar is measured again
    // within its own lane's height, since image positions depend on the height available.
    if (row->get_Height() < needed) {
      row->set_Height(needed);
      for (int32_t i = 0; i < count; ++i) {
        Ref<IGanttBar> bar = bars->get_Item_bar(i);
        MeasureBar(bar, laneHeights[static_cast<size_t>(barLanes[static_cast<size_t>(i)])]);
      }
    }
  }
  // Must stay the last step: MeasureBar sets rectangles from the top again and would undo these
  // offsets.
  for (int32_t i = 0; i < count; ++i)
    bars->get_Item_bar(i)->Offset(0, topInset + laneOffsets[static_cast<size_t>(barLanes[static_cast<size_t>(i)])]);
}

int32_t TCustomGanttChart::ContentX(const CDateTime& date) { return Timebar_->DateTime2X(date) + XOffset_; }

// Works out a bar's rectangles for a lane starting at y 0: body, click area, images, bounds and
// shadow. The caller moves the bar to its lane afterwards.
void TCustomGanttChart::MeasureBar(const Ref<IGanttBar>& bar, int32_t availableHeight) {
  if (availableHeight == -1) availableHeight = 999;
  Ref<IStyle> style = bar->get_Style();
  GanttbarStateFlags state = bar->get_State();
  if (state.Contains(GanttbarState_IsMileStone)) {
    Ref<CBitmap> image = LoadedImage(bar->get_StartImage());
    // Returns before the measured flag is set, so a milestone whose image does not load is
    // measured again by CreateBarImage.
    if (!image) return;
    CRectangle outer(ContentX(bar->get_Start()), 0, 0, availableHeight);
    outer = Renderer::GetImageOuterRectangle(bar->get_StartImage().get(), outer, *image);
    bar->set_StartImageRect(outer);
    bar->set_BoundingRectangle(outer);
    bar->set_ClickRect(outer);
    SetShadowBoundary(bar.get(), style.get(), outer);
  } else {
    const int32_t x1 = ContentX(bar->get_Start());
    const int32_t x2 = ContentX(bar->get_Stop());
    const CRectangle lane(x1, 0, x2 - x1, availableHeight);
    CRectangle body = lane;
    if (style) {
      const int32_t height = style->get_Height() != 0 ? style->get_Height() : style->get_Bottom() - style->get_Top();
      body = CRectangle(x1 + style->get_Left(), style->get_Top(), lane.Width() - style->get_Left() - style->get_Right(),
                        height);
      body = style->AdjustRectangleWithPadding(body, false);
    }
    bar->set_BarRectangle(body);
    // The click area is 2 wider on both sides, so that very short bars can still be hit: a body at
    // x 100 of width 1 is clickable from 98 over a width of 5.
    bar->set_ClickRect(CRectangle(body.X() - 2, body.Y(), body.Width() + 4, body.Height()));
    CRectangle bounds = body;
    if (Ref<CBitmap> image = LoadedImage(bar->get_StartImage())) {
      // Images are placed against the lane, whose edges are the exact dates, and not against the
      // body, which the style may have inset.
      const CRectangle rect = Renderer::GetImageOuterRectangle(bar->get_StartImage().get(), lane, *image);
      bar->set_StartImageRect(rect);
      bounds = CRectangle::Union(bounds, rect);
    }
    if (Ref<CBitmap> image = LoadedImage(bar->get_StopImage())) {
      const CRectangle rect = Renderer::GetImageOuterRectangle(bar->get_StopImage().get(), lane, *image);
      bar->set_StopImageRect(rect);
      bounds = CRectangle::Union(bounds, rect);
    }
    bar->set_BoundingRectangle(bounds);
    SetShadowBoundary(bar.get(), style.get(), bounds);
  }
  // Read again so that a state change made by the setters above is kept when the flag is added.
  state = bar->get_State();
  bar->set_State(state.Include(GanttbarState_MeasureComplete));
}

// Renders the part of a bar inside clip into a bitmap of its own and sets location to where that
// part belongs. Returns null, with location untouched, when nothing of the bar lies in clip. The
// area comes from the bounding rectangle, so the shadow is not in the bitmap.
Ref<CBitmap> TCustomGanttChart::CreateBarImage(const Ref<IGanttBar>& bar, const CRectangle& clip, CPoint& location,
                                               int32_t availableHeight) {
  if (!bar->get_State().Contains(GanttbarState_MeasureComplete)) MeasureBar(bar, availableHeight);
  CRectangle area = bar->get_BoundingRectangle();
  area.Intersect(clip);
  if (area.IsEmpty()) return nullptr;
  location = CPoint{area.X(), area.Y()};
  Ref<CBitmap> bitmap = MakeRef<CBitmap>(std::min(area.Width(), clip.Width()), std::min(area.Height(), clip.Height()),
                                         CPixelFormat::Format32bppARGB);
  std::unique_ptr<CGraphics> graphics = CGraphics::FromImage(*bitmap);
  std::unique_ptr<Matrix> transform = graphics->Transform();
  // Shifts the drawing so that chart coordinates can be used unchanged: with an area starting at
  // (120, 10), a point at (125, 12) lands at (5, 2) in the bitmap.
  transform->Translate(static_cast<float>(-area.X()), static_cast<float>(-area.Y()));
  graphics->SetTransform(*transform);
  const GanttbarStateFlags state = bar->get_State();
  // The body is drawn first and the images after it, so that they lie on top of its background,
  // borders and caption.
  if (clip.IntersectsWith(bar->get_BarRectangle()) && bar->get_Style()) {
    Ref<IStyle> style = GetStateStyle(bar->get_Style(), state);
    Renderer::RenderBackground(*graphics, style.get(), bar->get_BarRectangle());
    Renderer::RenderBorders(*graphics, style.get(), bar->get_BarRectangle(), Borders::All);
    if (!CString::IsNullOrEmpty(bar->get_Caption()))
      Renderer::RenderText(*graphics, style.get(), bar->get_BarRectangle(), bar->get_Caption());
  }
  auto drawImage = [&](const Ref<IStyle>& imageStyle, const CRectangle& rect) {
    if (!imageStyle || !clip.IntersectsWith(rect)) return;
    // A state image that does not load falls back to the normal one.
    Ref<CBitmap> image = LoadedImage(GetStateStyle(imageStyle, state));
    if (!image) image = LoadedImage(imageStyle);
    if (image) graphics->DrawImage(*image, rect.X(), rect.Y());
  };
  drawImage(bar->get_StartImage(), bar->get_StartImageRect());
  // MeasureBar sets no stop image rectangle for a milestone, so its stop image is left out.
  if (!state.Contains(GanttbarState_IsMileStone)) drawImage(bar->get_StopImage(), bar->get_StopImageRect());
  return bitmap;
}

}  // namespace zelqo
