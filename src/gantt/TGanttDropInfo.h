// TGanttDropInfo: what a drag over the chart would do when dropped: accepted or not, the
// action, the dependency kind of a link, and the bar edge the dragged bar snaps to. Made by
// the chart for each drag-over with the hit under the mouse; drag handlers change it.
//
// Lifetime: reference-counted; holds its hit info. Thread rules: GUI thread only.
#pragma once

#include "gantt/GanttHitIntf.h"

namespace zelqo {

class TGanttDropInfo : public Implements<TBaseInterfacedObject, IGanttDropInfo> {
 public:
  // Not accepted, DropAction_Move, Relation_FinishStart, no snap.
  explicit TGanttDropInfo(const Ref<IGanttHitInfo>& hitInfo) : HitInfo_(hitInfo) {}

  bool get_Accept() override { return Accept_; }
  void set_Accept(bool value) override { Accept_ = value; }
  BarSnap get_BarSnap() override { return BarSnap_; }
  void set_BarSnap(BarSnap value) override { BarSnap_ = value; }
  DropActionFlag get_DropAction() override { return DropAction_; }
  void set_DropAction(DropActionFlag value) override { DropAction_ = value; }
  Ref<IGanttHitInfo> get_HitInfo() override { return HitInfo_; }
  DependencyType get_Relation() override { return Relation_; }
  void set_Relation(DependencyType value) override { Relation_ = value; }

 private:
  bool Accept_ = false;
  BarSnap BarSnap_;
  DropActionFlag DropAction_ = DropAction_Move;
  Ref<IGanttHitInfo> HitInfo_;
  DependencyType Relation_ = Relation_FinishStart;
};

}  // namespace zelqo
