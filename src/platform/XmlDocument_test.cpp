/*
 * Pins down how XmlDocument and XmlNode write, read, walk and store XML, mostly by comparing exact
 * text. The tests build a tree with CreateDocumentElement and AppendElement or parse one with
 * LoadXml, then look at it through node handles and Xml(). A child that is absent shows up as a
 * null handle, while malformed text and a file that does not exist raise XmlParseError. Each test
 * makes its own documents, so their order does not matter.
 */
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zelqo::platform {
namespace {

TEST(XmlDocument, EmptyElementIsWrittenWithoutSpaceAndEndsInCrLf) {
  XmlDocument doc;
  // Without a root nothing is written, not even the line end that Xml() puts after a root element.
  EXPECT_EQ(doc.Xml(), u"");
  doc.CreateDocumentElement(u"Css");
  EXPECT_EQ(doc.Xml(), u"<Css/>\r\n");
}

TEST(XmlDocument, OneLineWithoutWhitespaceOrDeclaration) {
  XmlDocument doc;
  XmlNode root = doc.CreateDocumentElement(u"Columns");
  XmlNode item = root.AppendElement(u"Item");
  item.SetAttribute(u"type", u"TTreeColumn");
  // AppendElement answers the new child, so SetText fills Caption and not item. The next call on
  // item therefore adds a sibling of Caption.
  item.AppendElement(u"Caption").SetText(u"Name & <\u00e9>");
  item.AppendElement(u"Frozen").SetText(u"False");
  EXPECT_EQ(doc.Xml(),
            u"<Columns><Item type=\"TTreeColumn\"><Caption>Name &amp; &lt;\u00e9&gt;</Caption>"
            u"<Frozen>False</Frozen></Item></Columns>\r\n");
}

TEST(XmlDocument, ReadsBackWhatItWrote) {
  XmlDocument doc;
  doc.LoadXml(u"<Css><CssClass>grid \u4e2d</CssClass><Empty/></Css>\r\n");
  XmlNode root = doc.DocumentElement();
  EXPECT_EQ(root.Name(), u"Css");
  EXPECT_EQ(root.ChildNodeCount(), 2);
  EXPECT_EQ(root.Child(u"CssClass").Text(), u"grid \u4e2d");
  EXPECT_EQ(root.Child(u"Empty").Text(), u"");
  // Absence has two forms: a missing child is a null node, a missing attribute an optional without
  // a value.
  EXPECT_TRUE(root.Child(u"Missing").IsNull());
  EXPECT_FALSE(root.Child(u"CssClass").Attribute(u"type").has_value());
}

TEST(XmlDocument, ChildOrCreateAppendsAnAbsentChildEmpty) {
  XmlDocument doc;
  doc.LoadXml(u"<Css/>");
  XmlNode root = doc.DocumentElement();
  XmlNode created = root.ChildOrCreate(u"Columns");
  EXPECT_FALSE(created.IsNull());
  EXPECT_EQ(created.Text(), u"");
  EXPECT_EQ(root.ChildNodeCount(), 1);
  // Equal handles mean the same node, so the second call must not have added another Columns.
  EXPECT_EQ(root.ChildOrCreate(u"Columns"), created);  // found the second time
  EXPECT_EQ(doc.Xml(), u"<Css><Columns/></Css>\r\n");
}

TEST(XmlDocument, ElementIterationSkipsOtherNodes) {
  XmlDocument doc;
  doc.LoadXml(u"<L><!-- c --><Item>1</Item>text<Item>2</Item></L>");
  std::u16string seen;
  // The loop ends when the null node after the last element converts to false. Had the comment or
  // the loose text counted as an element, seen would hold more than "12".
  for (XmlNode n = doc.DocumentElement().FirstChildElement(); n; n = n.NextSiblingElement()) seen += n.Text();
  EXPECT_EQ(seen, u"12");
}

// The Text() of the element and of each element inside it, in document order.
std::u16string TextsOfElements(const XmlNode& element) {
  // The bar marks where each element's text ends; without it, texts "ab" and "" would compare
  // equal to "a" and "b".
  std::u16string texts = element.Text() + u"|";
  for (XmlNode c = element.FirstChildElement(); c; c = c.NextSiblingElement()) texts += TextsOfElements(c);
  return texts;
}

// Embedding changes where a first text lives, not what the document says: each element's
// Text() and the saved text are those of the plain document.
TEST(XmlDocument, EmbeddedFirstTextsReadAndSaveAsThePlainDocument) {
  // The cases vary what stands first in an element: plain text, spaces, references, nothing,
  // CDATA, a comment or a child element.
  const std::u16string cases[] = {
      u"<A>x</A>",
      u"<A>  x  </A>",
      u"<A>&amp;&#65;</A>",
      u"<A></A>",
      u"<A>a<![CDATA[b]]>c</A>",
      u"<A><![CDATA[b]]>c</A>",
      u"<A> <B>5</B>t</A>",
      u"<A>x<B>y<C>z</C></B>w</A>",
      u"<A><!-- c --><B>1</B></A>",
      u"<A>\n  <B>y</B>\n</A>",
  };
  for (const std::u16string& text : cases) {
    // Narrowing each char16_t to char loses nothing because the cases are all ASCII.
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    XmlDocument plain, embedded;
    plain.LoadXml(text);
    embedded.LoadXml(text, XmlLoadOptions{.EmbedFirstText = true});
    EXPECT_EQ(embedded.Xml(), plain.Xml());
    EXPECT_EQ(TextsOfElements(embedded.DocumentElement()), TextsOfElements(plain.DocumentElement()));
  }
}

TEST(XmlDocument, MalformedTextRaisesAndLeavesTheDocumentEmpty) {
  XmlDocument doc;
  // Gives the document a root first, so that the null root after the failed load proves the old
  // content is gone too.
  doc.LoadXml(u"<a/>");
  EXPECT_THROW(doc.LoadXml(u"<a><b></a>"), XmlParseError);
  EXPECT_TRUE(doc.DocumentElement().IsNull());
}

TEST(XmlDocument, NoDtdAndNoExternalEntities) {
  // A DOCTYPE is skipped, and neither its internal entity nor a system entity is expanded.
  XmlDocument doc;
  doc.LoadXml(
      u"<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\"><!ENTITY i \"boom\">]>"
      u"<r><a>&e;</a><b>&i;</b><c>&amp;&#65;</c></r>");
  XmlNode r = doc.DocumentElement();
  EXPECT_EQ(r.Child(u"a").Text(), u"&e;");
  EXPECT_EQ(r.Child(u"b").Text(), u"&i;");
  // The predefined and the numeric references need no DTD and are still decoded.
  EXPECT_EQ(r.Child(u"c").Text(), u"&A");
}

TEST(XmlDocument, SavesAndLoadsFilesInBothEncodings) {
  const auto dir = std::filesystem::temp_directory_path();
  for (XmlEncoding encoding : {XmlEncoding::Utf8, XmlEncoding::Utf16LE}) {
    XmlDocument doc;
    doc.CreateDocumentElement(u"Settings").AppendElement(u"Name").SetText(u"\u00c5ngstr\u00f6m");
    // The encoding's number in the name gives each pass its own file.
    const std::string path = (dir / ("zelqo_xml_test_" + std::to_string(static_cast<int>(encoding)) + ".xml")).string();
    doc.SaveFile(path, XmlSaveOptions{encoding, true, true, encoding == XmlEncoding::Utf16LE});
    XmlDocument back;
    // LoadFile is not told the encoding, so it has to work for both from the file alone.
    back.LoadFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(back.DocumentElement().Child(u"Name").Text(), u"\u00c5ngstr\u00f6m");
  }
  XmlDocument doc;
  doc.CreateDocumentElement(u"A");
  EXPECT_EQ(doc.Save(XmlSaveOptions{XmlEncoding::Utf8, true, false, false}), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A/>");
  EXPECT_THROW(doc.LoadFile((dir / "zelqo_no_such_file.xml").string()), XmlParseError);
}

}  // namespace
}  // namespace zelqo::platform
