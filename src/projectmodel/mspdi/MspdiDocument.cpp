#include "projectmodel/mspdi/MspdiDocument.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "projectmodel/mspdi/ImportException.h"

namespace zelqo {

namespace {

// MsProjectNamespace as the document spells it.
constexpr char NamespaceUtf8[] = "http://schemas.microsoft.com/project";

constexpr bool SameAscii(const char* narrow, const char16_t* wide) {
  for (; *narrow != 0 || *wide != 0; ++narrow, ++wide)
    if (static_cast<char16_t>(*narrow) != *wide) return false;
  return true;
}
static_assert(SameAscii(NamespaceUtf8, MsProjectNamespace));

std::string_view PrefixOf(std::string_view qualified) {
  const size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

// "ns:Name" and "Name" both name the local name Name.
std::u16string_view LocalView(std::u16string_view name) {
  if (name.starts_with(u"ns:")) name.remove_prefix(3);
  return name;
}

// The format's names are ASCII: narrowed in place of a conversion, once per field read.
std::string LocalPart(std::u16string_view name) {
  name = LocalView(name);
  std::string narrow(name.size(), '\0');
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] >= 0x80) return Utf16ToUtf8(name);
    narrow[i] = static_cast<char>(name[i]);
  }
  return narrow;
}

// Views of equal length.
bool SameBytes(std::string_view a, std::string_view b) { return std::memcmp(a.data(), b.data(), a.size()) == 0; }

// An element's qualified UTF-8 name ("Task" or "p:Task") measured once, so that
// comparing it with each name asked for is a length test and, rarely, a few bytes.
class MeasuredName {
 public:
  explicit MeasuredName(const char* qualified) {
    const size_t size = std::strlen(qualified);
    const char* end = qualified + size;
    const auto* colon = static_cast<const char*>(std::memchr(qualified, ':', size));
    if (colon != nullptr) {
      Prefix_ = std::string_view(qualified, static_cast<size_t>(colon - qualified));
      Local_ = std::string_view(colon + 1, static_cast<size_t>(end - colon - 1));
      Prefixed_ = true;
    } else {
      Local_ = std::string_view(qualified, static_cast<size_t>(end - qualified));
    }
  }
  // Whether the name has that local name. localHasColon: local holds a colon (then no
  // unprefixed name can have it as its local name).
  bool Is(std::string_view local, bool localHasColon) const {
    return (Prefixed_ || !localHasColon) && Local_.size() == local.size() && SameBytes(Local_, local);
  }
  bool Is(const MspdiName& name) const { return Is(name.Local(), name.HasColon()); }
  bool Prefixed() const { return Prefixed_; }
  std::string_view Prefix() const { return Prefix_; }
  // After the first colon, or the whole name.
  std::string_view Local() const { return Local_; }

 private:
  std::string_view Prefix_;
  std::string_view Local_;
  bool Prefixed_ = false;
};

// The names of one Children call by the length of their local part, so that a child's name
// is compared with the names of its length only.
class NamesByLength {
 public:
  explicit NamesByLength(std::span<const MspdiName> names) {
    for (size_t i = 0; i < names.size(); ++i) {
      const uint64_t bit = uint64_t{1} << i;
      ByLength_[names[i].Local().size()] |= bit;
      if (names[i].HasColon()) WithColon_ |= bit;
    }
  }
  // Bit i: names[i] may be the child's name.
  uint64_t Candidates(const MeasuredName& name) const {
    const size_t length = name.Local().size();
    if (length >= std::size(ByLength_)) return 0;
    return name.Prefixed() ? ByLength_[length] : ByLength_[length] & ~WithColon_;
  }

 private:
  // An MspdiName's local part fits in 31 bytes.
  uint64_t ByLength_[32] = {};
  uint64_t WithColon_ = 0;
};

// The namespace URI bound to prefix (empty: the default namespace) where node stands; null
// when no declaration is in scope.
const char* ResolvePrefix(pugi::xml_node node, std::string_view prefix) {
  if (node.type() != pugi::node_element) return nullptr;
  // An element's ancestors are elements up to the document node, which has no attributes.
  for (pugi::xml_node n = node; n; n = n.parent()) {
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
      std::string_view name = a.name();
      if (!name.starts_with("xmlns")) continue;
      name.remove_prefix(5);
      if (prefix.empty() ? name.empty() : name.size() == prefix.size() + 1 && name[0] == ':' && name.substr(1) == prefix)
        return a.value();
    }
  }
  return nullptr;
}

bool IsProjectNamespace(const char* uri) { return uri != nullptr && std::strcmp(uri, NamespaceUtf8) == 0; }

// Namespace tests of the children of one parent: a child without attributes declares no
// prefix, so what its prefix means is what it means at the parent, resolved once per
// prefix instead of walking up from every child. Valid while the document is unchanged.
class ChildrenOf {
 public:
  explicit ChildrenOf(pugi::xml_node parent) : Parent_(parent) {}
  // The children of one of outer's children: what a prefix means at parent is what it means
  // at outer's parent when parent declares nothing.
  ChildrenOf(pugi::xml_node parent, ChildrenOf& outer) : Parent_(parent), Outer_(&outer) {}

  // child: an element of the parent with that name.
  bool IsProjectElement(pugi::xml_node child, const MeasuredName& name) {
    if (child.first_attribute()) return IsProjectNamespace(ResolvePrefix(child, name.Prefix()));
    return InProjectAtParent(name.Prefix());
  }

  // Any child of the parent; an empty localName stands for any name.
  bool IsProjectElement(pugi::xml_node child, std::string_view localName) {
    if (child.type() != pugi::node_element) return false;
    const MeasuredName name(child.name());
    if (!localName.empty() && name.Local() != localName) return false;
    return IsProjectElement(child, name);
  }

 private:
  // Whether prefix stands for the namespace at the parent.
  bool InProjectAtParent(std::string_view prefix) {
    if (!Resolved_ || prefix != Prefix_) {
      Prefix_ = prefix;
      InProject_ = Outer_ != nullptr && !Parent_.first_attribute() ? Outer_->InProjectAtParent(prefix)
                                                                   : IsProjectNamespace(ResolvePrefix(Parent_, prefix));
      Resolved_ = true;
    }
    return InProject_;
  }

  pugi::xml_node Parent_;
  ChildrenOf* Outer_ = nullptr;
  bool Resolved_ = false;
  std::string_view Prefix_;
  bool InProject_ = false;
};

// The first child element of parent with that local name in the namespace; outer: the
// namespace tests of parent's parent, when the caller has them.
pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view local, bool localHasColon,
                          ChildrenOf* outer = nullptr) {
  ChildrenOf children = outer != nullptr ? ChildrenOf(parent, *outer) : ChildrenOf(parent);
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const MeasuredName name(c.name());
    if (name.Is(local, localHasColon) && children.IsProjectElement(c, name)) return c;
  }
  return {};
}

// What Children answers, and, when gathered is given, every child of that name appended to
// gatheredOut in the same pass.
void ChildrenAndGather(pugi::xml_node parent, std::span<const MspdiName> names, std::span<pugi::xml_node> found,
                       const MspdiName* gathered, std::vector<pugi::xml_node>* gatheredOut,
                       ChildrenOf* outer = nullptr) {
  if (found.size() != names.size() || names.size() > MspdiDocument::MaxChildrenAtOnce)
    throw std::invalid_argument("MspdiDocument::Children: names and found differ or are too many");
  for (pugi::xml_node& f : found) f = pugi::xml_node();
  const NamesByLength byLength(names);
  // Bit i: names[i] found (a bit test where a node test would be a call into the library).
  uint64_t done = 0;
  const uint64_t all = names.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << names.size()) - 1;
  ChildrenOf children = outer != nullptr ? ChildrenOf(parent, *outer) : ChildrenOf(parent);
  for (pugi::xml_node c = parent.first_child(); c && (done != all || gathered != nullptr); c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const MeasuredName name(c.name());
    if (gathered != nullptr && name.Is(*gathered) && children.IsProjectElement(c, name)) gatheredOut->push_back(c);
    for (uint64_t candidates = byLength.Candidates(name) & ~done; candidates != 0; candidates &= candidates - 1) {
      const size_t i = static_cast<size_t>(std::countr_zero(candidates));
      if (!SameBytes(name.Local(), names[i].Local())) continue;
      // One child has one name: out of the namespace, it is no name's.
      if (!children.IsProjectElement(c, name)) break;
      found[i] = c;
      done |= uint64_t{1} << i;
    }
  }
}

struct Step {
  bool Any;
  std::string Local;
};

std::vector<Step> ParseSteps(std::u16string_view path) {
  std::vector<Step> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'/', start);
    if (end == std::u16string_view::npos) end = path.size();
    std::u16string_view part = path.substr(start, end - start);
    if (!part.empty()) steps.push_back(part == u"*" ? Step{true, {}} : Step{false, LocalPart(part)});
    start = end + 1;
  }
  return steps;
}

// The steps of a path, parsed once per thread: the readers ask the same few paths for every
// element of a file.
const std::vector<Step>& StepsOf(std::u16string_view path) {
  struct PathHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>()(text); }
  };
  // Far above the paths the program spells; a caller with ever new paths starts it again.
  constexpr size_t MaxPaths = 256;
  thread_local std::unordered_map<std::u16string, std::vector<Step>, PathHash, std::equal_to<>> cache;
  if (const auto found = cache.find(path); found != cache.end()) return found->second;
  if (cache.size() >= MaxPaths) cache.clear();
  return cache.emplace(std::u16string(path), ParseSteps(path)).first->second;
}

pugi::xml_node SelectFrom(pugi::xml_node context, const std::vector<Step>& steps, size_t i) {
  if (i == steps.size()) return context;
  ChildrenOf children(context);
  for (pugi::xml_node c = context.first_child(); c; c = c.next_sibling()) {
    if (!children.IsProjectElement(c, steps[i].Any ? std::string_view() : steps[i].Local)) continue;
    if (pugi::xml_node found = SelectFrom(c, steps, i + 1)) return found;
  }
  return {};
}

// By MspdiContainer.
constexpr MspdiName ContainerNames[] = {MspdiName(u"Calendars"), MspdiName(u"Resources"), MspdiName(u"Tasks"),
                                        MspdiName(u"Assignments")};
constexpr MspdiName ItemNames[] = {MspdiName(u"Calendar"), MspdiName(u"Resource"), MspdiName(u"Task"),
                                   MspdiName(u"Assignment")};

const MspdiName& KeyName(MspdiContainer container) {
  static constexpr MspdiName uid(u"UID"), taskUID(u"TaskUID");
  return container == MspdiContainer::Assignments ? taskUID : uid;
}

// The element's first text where a loaded document keeps it, or null.
const char* EmbeddedText(pugi::xml_node element) {
  const char* text = element.value();
  return *text != 0 ? text : nullptr;
}

// The text of an element's first child as the format's integer; the text is read as it
// stands in the document (the UTF-8 of its text node, or the text of an element).
bool IntegerOf(pugi::xml_node field, int64_t& value) {
  if (const char* embedded = EmbeddedText(field)) return MspdiDocument::TryParseInteger(embedded, value);
  const pugi::xml_node text = field.first_child();
  if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata)
    return MspdiDocument::TryParseInteger(text.value(), value);
  return MspdiDocument::TryParseInteger(Utf16ToUtf8(MspdiDocument::TextOf(text).View()), value);
}

// The element's key field (UID, or TaskUID for assignments) when its text is an integer;
// null otherwise. containerScope: the namespace tests of the element's parent, when the
// caller has them.
pugi::xml_node KeyOf(pugi::xml_node element, MspdiContainer container, int64_t& key,
                     ChildrenOf* containerScope = nullptr) {
  const MspdiName& name = KeyName(container);
  pugi::xml_node field = FirstChild(element, name.Local(), name.HasColon(), containerScope);
  return field && IntegerOf(field, key) ? field : pugi::xml_node();
}

}  // namespace

// ---- MspdiNodeList ----

MspdiNodeList::MspdiNodeList(std::shared_ptr<MspdiDocument> doc, MspdiContainer container)
    : Doc_(std::move(doc)), IsContainer_(true), Container_(container) {}

MspdiNodeList::MspdiNodeList(std::shared_ptr<MspdiDocument> doc, pugi::xml_node parent, std::string localName)
    : Doc_(std::move(doc)), Parent_(parent), LocalName_(std::move(localName)) {}

bool MspdiNodeList::HasParent() {
  if (!Parent_ && IsContainer_) Parent_ = Doc_->Container(Container_);
  return static_cast<bool>(Parent_);
}

void MspdiNodeList::Refresh() {
  if (!HasParent()) return;
  // Elements are only ever appended, so the list grows from its last known element.
  pugi::xml_node c = Items_.empty() ? Parent_.first_child() : Items_.back().next_sibling();
  ChildrenOf children(Parent_);
  for (; c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (!LocalName_.empty() && !children.IsProjectElement(c, LocalName_)) continue;
    Items_.push_back(c);
  }
}

int32_t MspdiNodeList::Count() {
  Refresh();
  return static_cast<int32_t>(Items_.size());
}

pugi::xml_node MspdiNodeList::Item(int32_t index) {
  if (index < 0) return {};
  if (static_cast<size_t>(index) >= Items_.size()) Refresh();
  return static_cast<size_t>(index) < Items_.size() ? Items_[static_cast<size_t>(index)] : pugi::xml_node();
}

// ---- MspdiDocument ----

MspdiDocument::MspdiDocument() = default;

std::shared_ptr<MspdiDocument> MspdiDocument::CreateEmpty() {
  auto doc = std::make_shared<MspdiDocument>();
  platform::XmlNode root = doc->Xml_.CreateDocumentElement(u"Project");
  root.SetAttribute(u"xmlns", MsProjectNamespace);
  return doc;
}

std::shared_ptr<MspdiDocument> MspdiDocument::LoadFile(const std::string& path) {
  auto doc = std::make_shared<MspdiDocument>();
  try {
    doc->Xml_.LoadFile(path, platform::XmlLoadOptions{.EmbedFirstText = true});
  } catch (const platform::XmlParseError& e) {
    throw ImportException(CString(("Cannot read \"" + path + "\" as an XML document: " + e.what()).c_str()));
  }
  return doc;
}

std::shared_ptr<MspdiDocument> MspdiDocument::LoadXml(std::u16string_view text) {
  auto doc = std::make_shared<MspdiDocument>();
  try {
    doc->Xml_.LoadXml(text, platform::XmlLoadOptions{.EmbedFirstText = true});
  } catch (const platform::XmlParseError& e) {
    throw ImportException(CString((std::string("Cannot read the text as an XML document: ") + e.what()).c_str()));
  }
  return doc;
}

namespace {

class StringWriter final : public pugi::xml_writer {
 public:
  void write(const void* data, size_t size) override { Out.append(static_cast<const char*>(data), size); }
  std::string Out;
};

// Straight into the file, so that a big document is not held twice while it is saved.
class FileWriter final : public pugi::xml_writer {
 public:
  explicit FileWriter(std::ofstream& out) : Out_(out) {}
  void write(const void* data, size_t size) override {
    Out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

 private:
  std::ofstream& Out_;
};

}  // namespace

void MspdiDocument::Write(pugi::xml_writer& writer) const {
  static constexpr char Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  writer.write(Declaration, sizeof Declaration - 1);
  if (pugi::xml_node root = Root()) root.print(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
}

std::string MspdiDocument::Save() const {
  StringWriter w;
  Write(w);
  return w.Out;
}

void MspdiDocument::SaveFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  FileWriter w(out);
  if (out) Write(w);
  out.flush();
  if (!out) throw ImportException(CString(("Cannot write \"" + path + "\"").c_str()));
}

pugi::xml_node MspdiDocument::Document() const { return Xml_.DocumentElement().Native().root(); }

pugi::xml_node MspdiDocument::Root() const { return Xml_.DocumentElement().Native(); }

std::string_view MspdiDocument::LocalName(pugi::xml_node node) {
  std::string_view name = node.name();
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool MspdiDocument::IsProjectElement(pugi::xml_node node, std::string_view localName) {
  if (node.type() != pugi::node_element) return false;
  if (!localName.empty() && LocalName(node) != localName) return false;
  return IsProjectNamespace(ResolvePrefix(node, PrefixOf(node.name())));
}

pugi::xml_node MspdiDocument::Child(pugi::xml_node parent, std::u16string_view name) {
  const std::string local = LocalPart(name);
  return FirstChild(parent, local, local.find(':') != std::string::npos);
}

pugi::xml_node MspdiDocument::Child(pugi::xml_node parent, const MspdiName& name) {
  return FirstChild(parent, name.Local(), name.HasColon());
}

void MspdiDocument::Children(pugi::xml_node parent, std::span<const MspdiName> names,
                             std::span<pugi::xml_node> found) {
  ChildrenAndGather(parent, names, found, nullptr, nullptr);
}

void MspdiDocument::Children(pugi::xml_node parent, std::span<const MspdiName> names, std::span<pugi::xml_node> found,
                             const MspdiName& gathered, std::vector<pugi::xml_node>& gatheredOut) {
  ChildrenAndGather(parent, names, found, &gathered, &gatheredOut);
}

void MspdiDocument::AppendChildren(pugi::xml_node parent, const MspdiName& name, std::vector<pugi::xml_node>& out) {
  ChildrenAndGather(parent, {}, {}, &name, &out);
}

pugi::xml_node MspdiDocument::Select(pugi::xml_node context, std::u16string_view path) {
  // One child by its name, what the readers ask for every field of every element: no path to
  // look up.
  if (path.find(u'/') == std::u16string_view::npos && path != u"*" && !LocalView(path).empty())
    return context ? Child(context, path) : pugi::xml_node();
  if (path.starts_with(u'/')) context = context.root();
  if (!context) return {};
  const std::vector<Step>& steps = StepsOf(path);
  if (steps.empty()) return {};
  return SelectFrom(context, steps, 0);
}

CString MspdiDocument::TextOf(pugi::xml_node node) {
  if (!node) return CString();
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return CString(node.value());
  return CString(platform::XmlNode(node).Text());
}

bool MspdiDocument::HasValue(pugi::xml_node element) {
  return EmbeddedText(element) != nullptr || static_cast<bool>(element.first_child());
}

CString MspdiDocument::ValueOf(pugi::xml_node element) {
  if (const char* embedded = EmbeddedText(element)) return CString(embedded);
  const pugi::xml_node first = element.first_child();
  return first ? TextOf(first) : CString();
}

const char* MspdiDocument::PlainValueOf(pugi::xml_node element) {
  if (const char* embedded = EmbeddedText(element)) return embedded;
  const pugi::xml_node first = element.first_child();
  return first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata ? first.value() : nullptr;
}

void MspdiDocument::SetValue(pugi::xml_node element, const char* utf8) {
  // An embedded first text is the first child: it goes, and the new text node takes its place.
  const bool embedded = EmbeddedText(element) != nullptr;
  if (embedded) element.text().set("");
  pugi::xml_node first = element.first_child();
  pugi::xml_node replacement =
      first ? element.insert_child_before(pugi::node_pcdata, first) : element.append_child(pugi::node_pcdata);
  replacement.set_value(utf8);
  if (first && !embedded) element.remove_child(first);
}

pugi::xml_node MspdiDocument::CreateElement(std::u16string_view name) {
  if (!Holding_) {
    // A holding element outside the root, in the namespace, so that detached elements
    // already resolve to it; Save never writes it.
    Holding_ = Document().append_child("Detached");
    Holding_.append_attribute("xmlns").set_value(NamespaceUtf8);
  }
  return Holding_.append_child(LocalPart(name).c_str());
}

pugi::xml_node MspdiDocument::AppendChild(pugi::xml_node parent, pugi::xml_node child) {
  pugi::xml_node moved = parent.append_move(child);
  // An unprefixed element under a parent whose default namespace is another one (a file
  // that spells the namespace with a prefix) declares the namespace itself.
  if (PrefixOf(moved.name()).empty() && !IsProjectElement(moved) && !moved.attribute("xmlns"))
    moved.append_attribute("xmlns").set_value(NamespaceUtf8);
  return moved;
}

pugi::xml_node MspdiDocument::AppendElement(pugi::xml_node parent, std::u16string_view name) {
  pugi::xml_node e = parent.append_child(LocalPart(name).c_str());
  if (!IsProjectElement(e)) e.append_attribute("xmlns").set_value(NamespaceUtf8);
  return e;
}

const char16_t* MspdiDocument::ContainerName(MspdiContainer container) {
  return ContainerNames[static_cast<int>(container)].Spelled().data();
}

const char16_t* MspdiDocument::ItemName(MspdiContainer container) {
  return ItemNames[static_cast<int>(container)].Spelled().data();
}

pugi::xml_node MspdiDocument::Container(MspdiContainer container) const {
  pugi::xml_node root = Root();
  if (!IsProjectElement(root, "Project")) return {};
  return Child(root, ContainerNames[static_cast<int>(container)]);
}

pugi::xml_node MspdiDocument::EnsureContainer(MspdiContainer container) {
  if (pugi::xml_node c = Container(container)) return c;
  return AppendElement(Root(), ContainerName(container));
}

bool MspdiDocument::TryParseInteger(std::string_view text, int64_t& value) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  uint64_t v = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    v = v * 10 + static_cast<uint64_t>(ch - '0');
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  }
  value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  return true;
}

MspdiDocument::UidIndex& MspdiDocument::Index(MspdiContainer container) {
  UidIndex& index = Indexes_[static_cast<int>(container)];
  if (!index.ContainerNode) index.ContainerNode = Container(container);
  return index;
}

void MspdiDocument::Scan(MspdiContainer container, UidIndex& index) {
  if (!index.ContainerNode) return;
  const std::string_view item = ItemNames[static_cast<int>(container)].Local();
  pugi::xml_node c = index.LastScanned ? index.LastScanned.next_sibling() : index.ContainerNode.first_child();
  ChildrenOf children(index.ContainerNode);
  for (; c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    index.LastScanned = c;
    int64_t key = 0;
    if (!children.IsProjectElement(c, item) || !KeyOf(c, container, key, &children)) continue;
    const int32_t at = static_cast<int32_t>(index.Entries.size());
    index.Entries.push_back({c});
    UidIndex::Chain* chain = index.Chains.Find(key);
    if (!chain) chain = &index.Chains.Insert(key, {});
    if (chain->Last >= 0)
      index.Entries[static_cast<size_t>(chain->Last)].Next = at;
    else
      chain->First = at;
    chain->Last = at;
  }
}

template <class Visit>
void MspdiDocument::VisitKey(MspdiContainer container, int64_t key, Visit&& visit) {
  UidIndex& index = Index(container);
  Scan(container, index);
  UidIndex::Chain* chain = index.Chains.Find(key);
  if (!chain) return;
  int32_t before = -1;
  for (int32_t at = chain->First; at >= 0;) {
    UidIndex::Entry& entry = index.Entries[static_cast<size_t>(at)];
    const int32_t next = entry.Next;
    int64_t now = 0;
    const pugi::xml_node field = KeyOf(entry.Node, container, now);
    if (field && now == key) {
      if (!visit(entry.Node, field)) return;
      before = at;
    } else {
      // Its key text was changed since it was indexed: out of the chain.
      if (before >= 0)
        index.Entries[static_cast<size_t>(before)].Next = next;
      else
        chain->First = next;
      if (chain->Last == at) chain->Last = before;
    }
    at = next;
  }
}

pugi::xml_node MspdiDocument::FindByUID(MspdiContainer container, int64_t uid, pugi::xml_node* keyField) {
  pugi::xml_node found;
  VisitKey(container, uid, [&](pugi::xml_node n, pugi::xml_node field) {
    found = n;
    if (keyField != nullptr) *keyField = field;
    return false;
  });
  return found;
}

pugi::xml_node MspdiDocument::OutlineParent(pugi::xml_node task) {
  OutlineIndex& index = Outline_;
  if (!index.ContainerNode) index.ContainerNode = Container(MspdiContainer::Tasks);
  if (!index.ContainerNode) return {};
  pugi::xml_node c = index.LastScanned ? index.LastScanned.next_sibling() : index.ContainerNode.first_child();
  for (; c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    index.LastScanned = c;
    int64_t level = 0;
    static constexpr MspdiName outlineLevel(u"OutlineLevel");
    pugi::xml_node field = Child(c, outlineLevel);
    if (!field || !IntegerOf(field, level)) continue;
    auto parent = index.LastAtLevel.find(level - 1);
    if (parent != index.LastAtLevel.end()) index.Parents[c.internal_object()] = parent->second;
    index.LastAtLevel[level] = c;
  }
  auto found = index.Parents.find(task.internal_object());
  return found == index.Parents.end() ? pugi::xml_node() : found->second;
}

namespace {

// Calls visit(element, isItem, children) for each child element of the container, isItem
// telling whether it is an item of the namespace, children the container's namespace tests.
template <class Visit>
void VisitChildElements(pugi::xml_node containerNode, MspdiContainer container, Visit&& visit) {
  if (!containerNode) return;
  const std::string_view item = ItemNames[static_cast<int>(container)].Local();
  ChildrenOf children(containerNode);
  for (pugi::xml_node c = containerNode.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) visit(c, children.IsProjectElement(c, item), children);
}

}  // namespace

void MspdiDocument::VisitElements(MspdiContainer container, const ElementVisit& visit) const {
  VisitChildElements(Container(container), container,
                     [&](pugi::xml_node element, bool isItem, ChildrenOf&) { visit(element, isItem); });
}

void MspdiDocument::VisitKeyed(MspdiContainer container, std::span<const MspdiName> names,
                               const KeyedVisit& visit) const {
  // The key is looked for with the names, as the last one.
  std::vector<MspdiName> all(names.begin(), names.end());
  all.push_back(KeyName(container));
  std::vector<pugi::xml_node> found(all.size());
  VisitChildElements(Container(container), container, [&](pugi::xml_node element, bool isItem,
                                                         ChildrenOf& children) {
    if (!isItem) return;
    ChildrenAndGather(element, all, found, nullptr, nullptr, &children);
    int64_t key = 0;
    if (found.back() && IntegerOf(found.back(), key)) visit(element, key, std::span(found).first(names.size()));
  });
}

bool MspdiDocument::KeyValueOf(pugi::xml_node field, int64_t& value) { return IntegerOf(field, value); }

void MspdiDocument::ForgetUIDIndexes() {
  for (UidIndex& index : Indexes_) index = UidIndex();
}

const std::vector<pugi::xml_node>& MspdiDocument::AssignmentsOf(int64_t taskUID) {
  Assignments_.clear();
  VisitKey(MspdiContainer::Assignments, taskUID, [&](pugi::xml_node n, pugi::xml_node) {
    Assignments_.push_back(n);
    return true;
  });
  return Assignments_;
}

}  // namespace zelqo
