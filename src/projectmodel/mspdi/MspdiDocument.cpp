#include "projectmodel/mspdi/MspdiDocument.h"

#include <cstring>
#include <fstream>
#include <limits>

#include "projectmodel/mspdi/ImportException.h"

namespace zelqo {

namespace {

const std::string& NamespaceUtf8() {
  static const std::string uri = Utf16ToUtf8(MsProjectNamespace);
  return uri;
}

std::string_view PrefixOf(std::string_view qualified) {
  const size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
}

// "ns:Name" and "Name" both name the local name Name.
std::string LocalPart(std::u16string_view name) {
  if (name.starts_with(u"ns:")) name.remove_prefix(3);
  return Utf16ToUtf8(name);
}

// The namespace URI bound to prefix (empty: the default namespace) where node stands; null
// when no declaration is in scope.
const char* ResolvePrefix(pugi::xml_node node, std::string_view prefix) {
  std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
    if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
  }
  return nullptr;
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

pugi::xml_node SelectFrom(pugi::xml_node context, const std::vector<Step>& steps, size_t i) {
  if (i == steps.size()) return context;
  for (pugi::xml_node c = context.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (!MspdiDocument::IsProjectElement(c, steps[i].Any ? std::string_view() : steps[i].Local)) continue;
    if (pugi::xml_node found = SelectFrom(c, steps, i + 1)) return found;
  }
  return {};
}

const char* KeyName(MspdiContainer container) {
  return container == MspdiContainer::Assignments ? "TaskUID" : "UID";
}

bool KeyOf(pugi::xml_node element, MspdiContainer container, int64_t& key) {
  pugi::xml_node field = MspdiDocument::Child(element, Utf8ToUtf16(KeyName(container)));
  if (!field) return false;
  return MspdiDocument::TryParseInteger(Utf16ToUtf8(MspdiDocument::TextOf(field.first_child()).View()), key);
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
  for (; c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (!LocalName_.empty() && !MspdiDocument::IsProjectElement(c, LocalName_)) continue;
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
    doc->Xml_.LoadFile(path);
  } catch (const platform::XmlParseError& e) {
    throw ImportException(CString(("Cannot read \"" + path + "\" as an XML document: " + e.what()).c_str()));
  }
  return doc;
}

std::shared_ptr<MspdiDocument> MspdiDocument::LoadXml(std::u16string_view text) {
  auto doc = std::make_shared<MspdiDocument>();
  try {
    doc->Xml_.LoadXml(text);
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
  const char* uri = ResolvePrefix(node, PrefixOf(node.name()));
  return uri != nullptr && NamespaceUtf8() == uri;
}

pugi::xml_node MspdiDocument::Child(pugi::xml_node parent, std::u16string_view name) {
  const std::string local = LocalPart(name);
  for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
    if (IsProjectElement(c, local)) return c;
  }
  return {};
}

pugi::xml_node MspdiDocument::Select(pugi::xml_node context, std::u16string_view path) {
  if (path.starts_with(u'/')) context = context.root();
  if (!context) return {};
  const std::vector<Step> steps = ParseSteps(path);
  if (steps.empty()) return {};
  return SelectFrom(context, steps, 0);
}

CString MspdiDocument::TextOf(pugi::xml_node node) {
  if (!node) return CString();
  if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return CString(node.value());
  return CString(platform::XmlNode(node).Text());
}

pugi::xml_node MspdiDocument::CreateElement(std::u16string_view name) {
  if (!Holding_) {
    // A holding element outside the root, in the namespace, so that detached elements
    // already resolve to it; Save never writes it.
    Holding_ = Document().append_child("Detached");
    Holding_.append_attribute("xmlns").set_value(NamespaceUtf8().c_str());
  }
  return Holding_.append_child(LocalPart(name).c_str());
}

pugi::xml_node MspdiDocument::AppendChild(pugi::xml_node parent, pugi::xml_node child) {
  pugi::xml_node moved = parent.append_move(child);
  // An unprefixed element under a parent whose default namespace is another one (a file
  // that spells the namespace with a prefix) declares the namespace itself.
  if (PrefixOf(moved.name()).empty() && !IsProjectElement(moved) && !moved.attribute("xmlns"))
    moved.append_attribute("xmlns").set_value(NamespaceUtf8().c_str());
  return moved;
}

pugi::xml_node MspdiDocument::AppendElement(pugi::xml_node parent, std::u16string_view name) {
  pugi::xml_node e = parent.append_child(LocalPart(name).c_str());
  if (!IsProjectElement(e)) e.append_attribute("xmlns").set_value(NamespaceUtf8().c_str());
  return e;
}

const char16_t* MspdiDocument::ContainerName(MspdiContainer container) {
  switch (container) {
    case MspdiContainer::Calendars: return u"Calendars";
    case MspdiContainer::Resources: return u"Resources";
    case MspdiContainer::Tasks: return u"Tasks";
    case MspdiContainer::Assignments: return u"Assignments";
  }
  return u"";
}

const char16_t* MspdiDocument::ItemName(MspdiContainer container) {
  switch (container) {
    case MspdiContainer::Calendars: return u"Calendar";
    case MspdiContainer::Resources: return u"Resource";
    case MspdiContainer::Tasks: return u"Task";
    case MspdiContainer::Assignments: return u"Assignment";
  }
  return u"";
}

pugi::xml_node MspdiDocument::Container(MspdiContainer container) const {
  pugi::xml_node root = Root();
  if (!IsProjectElement(root, "Project")) return {};
  return Child(root, ContainerName(container));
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
  const std::string item = Utf16ToUtf8(ItemName(container));
  pugi::xml_node c = index.LastScanned ? index.LastScanned.next_sibling() : index.ContainerNode.first_child();
  for (; c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    index.LastScanned = c;
    int64_t key = 0;
    if (IsProjectElement(c, item) && KeyOf(c, container, key)) index.ByKey[key].push_back(c);
  }
}

const std::vector<pugi::xml_node>* MspdiDocument::Lookup(MspdiContainer container, int64_t key) {
  UidIndex& index = Index(container);
  Scan(container, index);
  auto it = index.ByKey.find(key);
  if (it == index.ByKey.end()) return nullptr;
  // Drop entries whose key text was changed since they were indexed.
  std::erase_if(it->second, [&](pugi::xml_node n) {
    int64_t now = 0;
    return !KeyOf(n, container, now) || now != key;
  });
  return &it->second;
}

pugi::xml_node MspdiDocument::FindByUID(MspdiContainer container, int64_t uid) {
  const std::vector<pugi::xml_node>* found = Lookup(container, uid);
  return found && !found->empty() ? found->front() : pugi::xml_node();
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
    pugi::xml_node field = Child(c, u"OutlineLevel");
    if (!field || !TryParseInteger(Utf16ToUtf8(TextOf(field.first_child()).View()), level)) continue;
    auto parent = index.LastAtLevel.find(level - 1);
    if (parent != index.LastAtLevel.end()) index.Parents[c.internal_object()] = parent->second;
    index.LastAtLevel[level] = c;
  }
  auto found = index.Parents.find(task.internal_object());
  return found == index.Parents.end() ? pugi::xml_node() : found->second;
}

const std::vector<pugi::xml_node>& MspdiDocument::AssignmentsOf(int64_t taskUID) {
  static const std::vector<pugi::xml_node> none;
  const std::vector<pugi::xml_node>* found = Lookup(MspdiContainer::Assignments, taskUID);
  return found ? *found : none;
}

}  // namespace zelqo
