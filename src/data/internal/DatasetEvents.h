// The published events that the datasets share, so each dataset's registration lists only
// what sets it apart.
#pragma once

#include <initializer_list>

#include "framework/reflection/ClassRegistration.h"

namespace zelqo::internal {

enum class WithRefreshEvents : bool { No, Yes };

// The Before and After event of every state change and scroll.
template <class T>
void PublishStateEvents(ClassRegistration<T>& registration, WithRefreshEvents refresh) {
  for (const char16_t* name : {u"BeforeOpen", u"AfterOpen", u"BeforeClose", u"AfterClose", u"BeforeInsert",
                               u"AfterInsert", u"BeforeEdit", u"AfterEdit", u"BeforePost", u"AfterPost",
                               u"BeforeCancel", u"AfterCancel", u"BeforeDelete", u"AfterDelete"})
    registration.Event(name);
  if (refresh == WithRefreshEvents::Yes) registration.Event(u"BeforeRefresh").Event(u"AfterRefresh");
  registration.Event(u"BeforeScroll").Event(u"AfterScroll");
}

// The callbacks through which a virtual dataset asks its owner for records and values.
template <class T>
void PublishVirtualDatasetCallbacks(ClassRegistration<T>& registration) {
  for (const char16_t* name : {u"OnDeleteError", u"OnDeleteRecord", u"OnEditError", u"OnFilterRecord",
                               u"OnGetFieldValue", u"OnGetRecordCount", u"OnNewRecord", u"OnLookupValue",
                               u"OnLocate", u"OnPostData", u"OnPostError"})
    registration.Event(name);
}

}  // namespace zelqo::internal
