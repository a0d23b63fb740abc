/*
 * Tests KDCMapping, which maps logical to device coordinates from a mode plus window and viewport
 * origins and extents. A parameterised table checks, for each case, the scales, that the window
 * origin lands on the viewport origin, and that ToLogical undoes ToDevice. In isotropic mode it
 * also checks that the scales are equal in size and the window fits the viewport. Separate tests
 * check that zero or non-finite extents are refused without changing anything, and that mapped
 * rectangles come back ordered.
 */
#include "platform/dc_mapping.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

namespace {

using quill::KDCMapping;
using quill::KMapMode;
using quill::KPointF;
using quill::KSizeF;

// Each scale is viewport extent over window extent, and isotropic mode keeps the smaller magnitude
// on both axes. Square page: 1126/4504 and 600/4504 both become 600/4504. Wide page: 400/1000 =
// 0.4 against 900/500 = 1.8 gives 0.4.
struct MappingCase {
  const char* name;
  KMapMode mode;
  KPointF windowOrg;
  KSizeF windowExt;
  KPointF viewportOrg;
  KSizeF viewportExt;
  double scaleX;  // expected, worked out by hand
  double scaleY;
};

// Window and viewport combinations a view meets: a square page in a wide or tall
// window, a y-up world, a mirrored x axis, a stretched (anisotropic) mapping and the
// pixel-for-pixel mode whose extents are ignored.
const MappingCase kCases[] = {
    {"square page, wide window",
     KMapMode::Isotropic,
     {-204, -204},
     {4504, 4504},
     {100, 0},
     {1126, 600},
     600.0 / 4504,
     600.0 / 4504},
    {"wide page, tall window",
     KMapMode::Isotropic,
     {0, 0},
     {1000, 500},
     {0, 0},
     {400, 900},
     0.4,
     0.4},
    {"y-up world",
     KMapMode::Isotropic,
     {-1.05, 1.05},
     {2.1, -2.1},
     {10, 20},
     {300, 200},
     200 / 2.1,
     -200 / 2.1},
    {"mirrored x", KMapMode::Isotropic, {0, 0}, {-100, 100}, {50, 50}, {200, 400}, -2.0, 2.0},
    {"anisotropic stretch",
     KMapMode::Anisotropic,
     {0, 0},
     {100, 100},
     {0, 0},
     {300, -50},
     3.0,
     -0.5},
    {"text mode keeps origins", KMapMode::Text, {10, 20}, {7, 9}, {-5, 5}, {3, 3}, 1.0, 1.0},
};

class MappingTable : public ::testing::TestWithParam<MappingCase> {};

// Origins are always set first, and viewportFirst only swaps the two extent calls, each of which
// must be accepted.
KDCMapping Make(const MappingCase& c, bool viewportFirst) {
  KDCMapping m;
  m.SetMode(c.mode);
  m.SetWindowOrg(c.windowOrg);
  m.SetViewportOrg(c.viewportOrg);
  if (viewportFirst) {
    EXPECT_TRUE(m.SetViewportExt(c.viewportExt));
    EXPECT_TRUE(m.SetWindowExt(c.windowExt));
  } else {
    EXPECT_TRUE(m.SetWindowExt(c.windowExt));
    EXPECT_TRUE(m.SetViewportExt(c.viewportExt));
  }
  return m;
}

TEST_P(MappingTable, ScalesRoundTripsAndFit) {
  const MappingCase& c = GetParam();
  const KDCMapping m = Make(c, false);
  EXPECT_NEAR(m.ScaleX(), c.scaleX, 1e-12);
  EXPECT_NEAR(m.ScaleY(), c.scaleY, 1e-12);
  // The order of setting the extents does not matter.
  EXPECT_EQ(Make(c, true).ScaleX(), m.ScaleX());
  EXPECT_EQ(Make(c, true).ScaleY(), m.ScaleY());

  // The window origin lands on the viewport origin.
  const KPointF o = m.ToDevice(c.windowOrg);
  EXPECT_NEAR(o.x, c.viewportOrg.x, 1e-9);
  EXPECT_NEAR(o.y, c.viewportOrg.y, 1e-9);

  for (const KPointF p :
       {KPointF{0, 0}, KPointF{123.5, -77.25}, KPointF{-5000, 5000}, KPointF{1e-3, 0.5}}) {
    const KPointF back = m.ToLogical(m.ToDevice(p));
    // The tolerance grows with the coordinate, so for -5000 it is about 5e-6.
    EXPECT_NEAR(back.x, p.x, 1e-9 * (1 + std::fabs(p.x)));
    EXPECT_NEAR(back.y, p.y, 1e-9 * (1 + std::fabs(p.y)));
  }

  if (c.mode == KMapMode::Isotropic) {
    // Equal scales; the window fits inside the viewport and fills it one way.
    EXPECT_DOUBLE_EQ(std::fabs(m.ScaleX()), std::fabs(m.ScaleY()));
    // This is the extent actually used after isotropic shrinking. For the wide page at 0.4 it is
    // 400 x 200 inside 400 x 900, filling x only.
    const KSizeF e = m.EffectiveViewportExt();
    EXPECT_LE(std::fabs(e.cx), std::fabs(c.viewportExt.cx) + 1e-9);
    EXPECT_LE(std::fabs(e.cy), std::fabs(c.viewportExt.cy) + 1e-9);
    const bool fillsX = std::fabs(std::fabs(e.cx) - std::fabs(c.viewportExt.cx)) < 1e-9;
    const bool fillsY = std::fabs(std::fabs(e.cy) - std::fabs(c.viewportExt.cy)) < 1e-9;
    EXPECT_TRUE(fillsX || fillsY);
    // Directions follow the signs of the requested extents.
    EXPECT_EQ(m.ScaleX() < 0, (c.viewportExt.cx < 0) != (c.windowExt.cx < 0));
    EXPECT_EQ(m.ScaleY() < 0, (c.viewportExt.cy < 0) != (c.windowExt.cy < 0));
  }
}

// gtest parameter names may hold only letters, digits and '_', so "square page, wide window"
// becomes "square_page__wide_window".
std::string CaseName(const ::testing::TestParamInfo<MappingCase>& param) {
  std::string n = param.param.name;
  for (char& ch : n) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, MappingTable, ::testing::ValuesIn(kCases), CaseName);

TEST(DCMapping, UnusableExtentsAreRefusedAndChangeNothing) {
  KDCMapping m;
  m.SetMode(KMapMode::Anisotropic);
  ASSERT_TRUE(m.SetWindowExt({10, 10}));
  ASSERT_TRUE(m.SetViewportExt({20, 40}));
  // Zero on either axis, NaN and infinity are all refused, and the 2 and 4 checked afterwards show
  // the 10x10 to 20x40 mapping survived.
  EXPECT_FALSE(m.SetWindowExt({0, 10}));
  EXPECT_FALSE(m.SetViewportExt({5, 0}));
  EXPECT_FALSE(m.SetViewportExt({NAN, 5}));
  EXPECT_FALSE(m.SetWindowExt({INFINITY, 5}));
  EXPECT_DOUBLE_EQ(m.ScaleX(), 2.0);
  EXPECT_DOUBLE_EQ(m.ScaleY(), 4.0);
}

TEST(DCMapping, RectanglesComeBackNormalised) {
  KDCMapping m;
  m.SetMode(KMapMode::Isotropic);
  m.SetWindowExt({100, -100});  // y up
  m.SetViewportExt({100, 100});
  const quill::KRectF d = m.ToDevice(quill::KRectF{0, 0, 10, 20});
  // The y scale is -1, so y 0..20 maps to 0..-20, and the expected rectangle lists -20 before 0.
  EXPECT_EQ(d, (quill::KRectF{0, -20, 10, 0}));
}

}  // namespace
