/*
 * Tests the generic template catalogue with a stub Maker whose products record only the template
 * name and the parsed arguments. Categories and templates sort by name, with equal names kept in
 * insertion order. Lookups are case-sensitive, and removal clears the owner. CreateFromName
 * accepts a name only when its bracketed index count matches the template's port count.
 */
#include <gtest/gtest.h>

#include "measure/measurement_template_manager.h"

namespace {

struct Product {
  std::string made;
  std::vector<KArgument> args;
};

class Maker : public KObjectTemplate<Product> {
 public:
  // Each Maker has a data-file parameter, ports port parameters and a result-kind parameter of
  // value 2, so it has ports + 2 parameters.
  Maker(const char* name, const char* category, int32_t ports)
      : KObjectTemplate(name, category, "d") {
    AddParameter({KTemplateParameter::kDataFile, "Data File Name", {99, 1, 0}});
    for (int32_t i = 0; i < ports; ++i)
      AddParameter({KTemplateParameter::kPort, "Port", {99, 1, 0}});
    AddParameter({KTemplateParameter::kResultKind, std::nullopt, {2, 0, 0}});
  }
  std::unique_ptr<Product> Create(const std::vector<KArgument>& args) const override {
    return std::make_unique<Product>(Product{Name(), args});
  }
};

}  // namespace

// The two "S" makers tie, so first keeps position 2 and second position 3, behind ABCD. Category 3
// does not exist and gives an empty name. Cataloguing raises UseCount to 2, and removal returns it
// to 1, clears the owner and moves second up to position 2.
TEST(Catalogue, SortsCategoriesAndTemplatesWithStableTies) {
  Maker z("Z", "Port", 2), a("ABCD", "Port", 2), k("K", "Real", 0), first("S", "Port", 2),
      second("S", "Port", 2);
  KMeasurementTemplateManagerT<Product> cat;
  for (auto* t : {&k, &z, &first, &a, &second})
    cat.AddTemplate(*t);
  ASSERT_EQ(cat.CategoryCount(), 2);
  EXPECT_EQ(cat.CategoryName(1), "Port");
  EXPECT_EQ(cat.TemplateName(1, 1), "ABCD");
  EXPECT_EQ(cat.Template(1, 2), &first);
  EXPECT_EQ(cat.Template(1, 3), &second);
  EXPECT_EQ(cat.TemplateName(1, 4), "Z");
  EXPECT_EQ(cat.TemplateName(2, 1), "K");
  EXPECT_EQ(cat.TemplateName(3, 1), "");
  EXPECT_EQ(first.UseCount(), 2);
  EXPECT_EQ(first.Owner(), &cat);
  EXPECT_FALSE(cat.FindTemplate("s"));  // case-sensitive
  EXPECT_EQ(cat.FindTemplate("S"), (std::pair<int32_t, int32_t>{1, 2}));
  // Parameter n past the end is the last one (the result kind).
  EXPECT_EQ(cat.Parameter(1, 1, 9)->kind, KTemplateParameter::kResultKind);
  EXPECT_EQ(first.ResultKind(), 2);

  EXPECT_TRUE(cat.RemoveTemplate(first));
  EXPECT_EQ(first.UseCount(), 1);
  EXPECT_EQ(first.Owner(), nullptr);
  EXPECT_EQ(cat.Template(1, 2), &second);
  Maker stray("Q", "Nowhere", 0);
  EXPECT_FALSE(cat.RemoveTemplate(stray));
}

// "S" has two ports, so "amp:DB(|S[2,1]|)" parses into five arguments: the source text, the two
// port numbers and two further numbers. "K" has no ports and takes no brackets. Wrong index
// counts, lowercase names, an unclosed bracket and unknown names all fail.
TEST(Catalogue, CreateFromNameNeedsExactPortCount) {
  Maker s("S", "Port", 2), k("K", "Real", 0);
  KMeasurementTemplateManagerT<Product> cat;
  cat.AddTemplate(s);
  cat.AddTemplate(k);
  const auto made = cat.CreateFromName("amp:DB(|S[2,1]|)");
  ASSERT_TRUE(made);
  ASSERT_EQ(made->args.size(), 5u);
  EXPECT_EQ(made->args[0].text, "amp");
  EXPECT_EQ(made->args[1].number, 2);
  EXPECT_EQ(made->args[2].number, 1);
  EXPECT_EQ(made->args[3].number, 3);
  EXPECT_EQ(made->args[4].number, 1);
  EXPECT_TRUE(cat.CreateFromName("amp:K"));
  for (const char* bad :
       {"amp:S[1]", "amp:S[1,2,3]", "amp:S[]", "amp:K[1]", "amp:s[1,1]", "amp:S[1,2", "amp:Q"})
    EXPECT_FALSE(cat.CreateFromName(bad)) << bad;
}
