/*
 * Checks how XML documents become element trees: parsing, creating elements by type name, applying
 * attributes and styles, placing children, nesting templates, and the queries that find elements
 * afterwards. Template text is parsed or loaded by name, Instantiate builds a tree from it, and Q
 * or QueryAll picks out the elements to inspect. Sizes need one more step, since the tree must sit
 * in a Panel that has been refreshed. The fixture resets the caches and the data folder before
 * each of its tests.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ElementFactory.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Template.h"
#include "engine/ui/TreeDump.h"

using namespace engine::ui;

namespace {

// A game-side element with layout attributes; it records what it saw when they were applied.
class Badge : public Element {
public:
    // Names the type and links it to its base type.
    static inline const TypeInfo kType{"Badge", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    // The element that receives the children written inside a Badge. It belongs to the element
    // tree, not to this pointer.
    Element* inner;
    std::string nameAtAttributes, kind;
    bool hadClass = false, enableNextMultiple = false;
    // Starts at a value the test does not expect, so reading 0 later proves that ApplyAttributes
    // really ran.
    std::size_t childrenAtAttributes = 99;

    Badge() {
        // The container has to be added as a direct child, because ContentContainer returns inner,
        // which has no value until this line is done.
        inner = AddDirect(std::make_unique<Element>());
        inner->SetName("Inner");
    }
    Element* ContentContainer() override { return inner; }
    // Copies the element's state first and renames it last, so nameAtAttributes keeps the name
    // from the document. Without a data-type attribute the kind falls back to DamageLabel, and the
    // element is renamed to that.
    void ApplyAttributes(const Attributes& a) override {
        nameAtAttributes = Name();
        hadClass = HasClass("badge");
        childrenAtAttributes = inner->ChildCount();
        kind = a.GetString("data-type", "DamageLabel");
        enableNextMultiple = a.GetBool("enableNextMultiple", false);
        SetName(kind);  // a data type renames the element, over the document's name
    }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TOLVANE_TEST_DATA_DIR);
        // Lets documents create a Badge. The first test uses both this full dotted name and the
        // short tag Badge.
        ElementFactory::Register<Badge>("Tolvane.UI.Library.Badge");
        // Templates and sheets are cached across tests, so both caches are emptied to make each
        // test load its own afresh.
        Template::ClearCache();
        StyleSheet::ClearCache();
    }
};

}  // namespace

TEST_F(TemplateTest, BuildsTheDocumentWithFactoriesAttributesAndContentContainers) {
    auto doc = Template::Parse(R"(
        <ui:Template xmlns:ui="tolvane-ui">
            <ui:Element name="Top" class="a  b" style="width: 50%; height: 20px" picking-mode="Ignore">
                <Tolvane.UI.Library.Badge name="Given" class="badge" data-type="SoulLabel" enableNextMultiple="true">
                    <ui:Label name="Caption" text="金币 &lt;sprite=0&gt;" />
                </Tolvane.UI.Library.Badge>
                <Badge name="Plain" />
            </ui:Element>
        </ui:Template>)");
    auto root = doc->Instantiate();
    auto* top = root->Q("Top");
    ASSERT_TRUE(top);
    // The class attribute has two spaces between its names, which must still give just two
    // classes.
    EXPECT_TRUE(top->HasClass("a") && top->HasClass("b"));
    EXPECT_EQ(top->GetPickingMode(), PickingMode::Ignore);
    ASSERT_TRUE(top->Style().Get(Property::Width));
    // The inline width keeps its unit: it is stored as 50 percent and not worked out to pixels
    // here.
    EXPECT_EQ(std::get<Length>(*top->Style().Get(Property::Width)), Length::Percent(50));

    auto badges = root->QueryAll<Badge>();
    // Asserted, not just expected, because the lines below index both entries.
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->nameAtAttributes, "Given");  // name and class came first
    EXPECT_TRUE(badges[0]->hadClass);
    EXPECT_EQ(badges[0]->childrenAtAttributes, 0u);  // children come after the attributes
    EXPECT_EQ(badges[0]->Name(), "SoulLabel");
    EXPECT_TRUE(badges[0]->enableNextMultiple);
    // The second badge was named Plain in the document, but it has no data-type, so the default
    // kind replaced that name.
    EXPECT_EQ(badges[1]->Name(), "DamageLabel");
    EXPECT_FALSE(badges[1]->enableNextMultiple);
    auto* caption = badges[0]->Q<Label>("Caption");
    ASSERT_TRUE(caption);
    // The label is written directly inside the badge, yet its parent is the inner element, since
    // children are added through ContentContainer.
    EXPECT_EQ(caption->Parent(), badges[0]->inner);
    // The XML entities for the angle brackets are decoded, so the label receives the sprite tag as
    // plain text.
    EXPECT_EQ(caption->Text(), "金币 <sprite=0>");
}

TEST_F(TemplateTest, LoadsByNameWithStyleSheetsAndNestedInstances) {
    auto root = Template::Load("Row")->Instantiate();
    Panel panel(1000, 1000);
    // The panel takes over the tree, and the returned pointer is what the test uses from here on.
    auto* row = panel.Root().Add(std::move(root));
    // Styles and layout must be brought up to date before widths, heights or the dump mean
    // anything.
    panel.Refresh();
    auto* icon = row->Q("Icon");
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->Width(), 64);  // from Row.css, which the template names
    auto* btn = row->Q<Button>("Btn");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->Text(), "升级");
    auto* cell = row->Q("Cell");  // from the nested Cell template
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->HasClass("cell"));
    EXPECT_FLOAT_EQ(cell->Height(), 32);
    // The dump indents a child by two spaces and prints type, name, classes and then position and
    // size, so this one line checks the tree's shape, its styles and its layout together.
    EXPECT_NE(DumpTree(*row).find("  Element #RowBody .row [0,0 1000x100]"), std::string::npos)
        << DumpTree(*row);
}

TEST_F(TemplateTest, InlineStylesReadTheCustomPropertiesOfTheSheetsAbove) {
    // PaletteCell relies on the document that places it for --gap.
    auto doc = Template::Parse(R"xml(
        <Template>
            <Style src="Palette" />
            <Element name="Box" style="width: var(--gap)">
                <Instance template="PaletteCell" />
            </Element>
        </Template>)xml");
    auto root = doc->Instantiate();
    // The variable comes from the sheet named by the Style element above, where --gap is 24px, and
    // is already resolved to a length in the inline style.
    EXPECT_EQ(std::get<Length>(*root->Q("Box")->Style().Get(Property::Width)), Length::Px(24));
    // The cell's height comes from the nested template, so the palette also reaches documents
    // placed inside this one.
    EXPECT_EQ(std::get<Length>(*root->Q("Cell")->Style().Get(Property::Height)), Length::Px(24));
    // On its own, nothing above it names the palette.
    EXPECT_THROW(Template::Load("PaletteCell")->Instantiate(), std::runtime_error);
}

TEST_F(TemplateTest, ScrollViewChildrenGoToItsContent) {
    auto root =
        Template::Parse(
            R"(<Doc><ScrollView name="List"><Element name="A"/><Element name="B"/></ScrollView></Doc>)")
            ->Instantiate();
    auto* list = root->Q<ScrollView>("List");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ContentContainer()->ChildCount(), 2u);
    // The query starts at the document's root and still finds B, so searches go through the scroll
    // view's inner parts.
    EXPECT_EQ(root->Q("B")->Parent(), list->ContentContainer());
}

TEST_F(TemplateTest, ErrorsNameTheSourceAndTheProblem) {
    // Parses and instantiates in one go, because a mistake may show up at either step. The caught
    // message must contain the given part, and getting through without an exception counts as a
    // failure.
    auto expectError = [](const char* xml, const char* part) {
        try {
            Template::Parse(xml, "Broken.xml")->Instantiate();
            ADD_FAILURE() << "no error for " << xml;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    };
    expectError("<Doc><Mystery/></Doc>", "unknown element type 'Mystery'");
    expectError("<Doc><Element style=\"width: wide\"/></Doc>", "Broken.xml");
    expectError("<Doc><Element>", "Broken.xml");
    // The message has to name the attribute whose text is not a number.
    expectError("<Doc><Slider value=\"half\"/></Doc>", "value");
    expectError("<Doc><Element style=\"border-radius:\"/></Doc>", "Broken.xml");
    EXPECT_THROW(Template::Load("NoSuchTemplate"), std::runtime_error);
}

TEST_F(TemplateTest, NestingTooDeepIsAnErrorNotAStackOverflow) {
    // All the elements are closed properly, so depth is the only thing wrong with this document.
    std::string xml = "<Doc>";
    for (int i = 0; i < 30000; ++i)
        xml += "<Element>";
    for (int i = 0; i < 30000; ++i)
        xml += "</Element>";
    xml += "</Doc>";
    try {
        Template::Parse(xml, "Deep.xml");
        ADD_FAILURE() << "no error for 30,000 nested elements";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Deep.xml"), std::string::npos) << e.what();
        // Looking for these words makes sure the error is about depth and not some other parse
        // failure.
        EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
    }
    // A template that instances itself ends in the same error.
    try {
        // This file is small and not deeply nested itself. The depth comes from expanding it
        // inside itself over and over, so the limit has to count across nested templates too.
        Template::Load("SelfInstance")->Instantiate();
        ADD_FAILURE() << "no error for a template that instances itself";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
    }
}

TEST(Query, FindsByNameTypeAndClassInDocumentOrder) {
    auto root = Template::Parse(R"(
        <Doc>
            <Element name="A" class="tab">
                <Button name="B" class="tab"/>
                <Element name="C"><Button name="D"/></Element>
            </Element>
            <Button name="E" class="tab"/>
            <Label name="D"/>
        </Doc>)")
                    ->Instantiate();
    // Joins the names in the order found, so one string comparison checks both which elements
    // matched and their order. It takes a list of any element type.
    auto names = [](auto list) {
        std::string s;
        for (auto* e : list)
            s += e->Name();
        return s;
    };
    // Parents come before their children and siblings follow in written order, so D, deep inside
    // A, is listed before E.
    EXPECT_EQ(names(root->QueryAll<Button>()), "BDE");
    // Empty braces leave the name open, so only type and class decide. Buttons count as elements
    // too, which is why B and E are found along with A.
    EXPECT_EQ(names(root->QueryAll<Element>({}, "tab")), "ABE");
    EXPECT_EQ(names(root->QueryAll<Button>({}, "tab")), "BE");
    // The first D is a button and the second a label. Both are found because a query for a base
    // type also matches the types derived from it.
    EXPECT_EQ(names(root->QueryAll<TextElement>("D")), "DD");
    EXPECT_EQ(root->Q<Label>("D")->Type().name, "Label");
    EXPECT_EQ(root->Q<Button>()->Name(), "B");
    // Starting at C limits the search to its subtree, so B, which comes earlier in the document,
    // is not found.
    EXPECT_EQ(root->Q("C")->Q<Button>()->Name(), "D");
    EXPECT_EQ(root->Q<Label>("Nope"), nullptr);
    EXPECT_EQ(root->Q("A")->Q("A"), root->Q("A"));  // the element itself is searched first
}
