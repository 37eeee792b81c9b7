// The BIM module's 3-D view in the real window under a virtual display (WebGL through the system's
// software renderer): the sample model draws, the storey filter hides elements, a click on an
// element selects it, and the picture can be read as a JPEG.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "shell_window_test.h"

namespace {

using BimViewer = tarumesa::platform::testing::ShellWindowTest;
using tarumesa::platform::testing::js;

// The test's probes of the 3-D canvas, shared with the browser tests.
std::string probes() {
  std::ifstream in(V3D_PROBE, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str() + "\nreturn 1;";
}

TEST_F(BimViewer, TheSampleModelDrawsFiltersByStoreyAndPicks) {
  new_blank_project();
  ASSERT_EQ(js(view(), probes()), "1");
  js(view(), "[...document.querySelectorAll('#ntree *')].find((e) => !e.children.length && e.textContent.trim() === 'Model 3D & BOQ').click(); return 1;");
  ASSERT_TRUE(page_says("[...document.querySelectorAll('#bimHost button')].some((b) => b.textContent === 'Coba dengan model contoh')"));
  js(view(), "[...document.querySelectorAll('#bimHost button')].find((b) => b.textContent === 'Coba dengan model contoh').click(); return 1;");

  // The model draws: a good part of the canvas is no longer its background.
  ASSERT_TRUE(page_says("window.__v3d.pixels().drawn > 5000", 90000))
      << "no picture: " << js(view(), "return JSON.stringify(window.__v3d.pixels().drawn);");
  const int all = std::stoi(js(view(), "return String(window.__v3d.pixels().drawn);"));

  // One storey only: fewer pixels; all storeys again: the same picture.
  const std::string storey =
      "const s = document.querySelector('#bimHost select[aria-label=\"Filter lantai\"]');"
      "s.value = [...s.options].find((o) => o.textContent === %s).value;"
      "s.dispatchEvent(new Event('change', { bubbles: true })); return 1;";
  auto filter = [&](const std::string& label) {
    std::string body = storey;
    body.replace(body.find("%s"), 2, "'" + label + "'");
    ASSERT_EQ(js(view(), body), "1") << "no storey " << label;
  };
  filter("Lantai 2");
  EXPECT_TRUE(page_says("window.__v3d.pixels().drawn < " + std::to_string(all * 9 / 10), 20000));
  filter("Semua lantai");
  EXPECT_TRUE(page_says("window.__v3d.pixels().drawn === " + std::to_string(all), 20000));

  // A click on a drawn pixel selects the element there: its properties fill the panel (which is
  // drawn a moment after the selection).
  bool picked = false;
  for (int quarter = 1; quarter < 4 && !picked; ++quarter) {
    js(view(), "const p = window.__v3d.pixels(); const k = 2 * Math.floor(p.at.length * " + std::to_string(quarter) +
                   " / 8); window.__v3d.click(p.at[k], p.at[k + 1]); return 1;");
    picked = page_says("document.getElementById('pbody').textContent.includes('GlobalId')", 5000);
  }
  EXPECT_TRUE(picked) << js(view(), "return document.getElementById('pbody').textContent;");

  // The picture reads back as a JPEG, as the snapshot of the view does.
  EXPECT_EQ(js(view(), "return window.__v3d.canvas().toDataURL('image/jpeg', 0.8).slice(0, 15);"), "data:image/jpeg");
}

}  // namespace
