#include <gtest/gtest.h>

#include "compute/core/crates/compute-formats/src/number_render.hpp"

namespace zem::formats {
namespace {

struct Case {
  const char* code;
  double value;
  const char* text;
};

void expect_texts(std::initializer_list<Case> cases, const LocaleInfo& culture = english_date_names()) {
  for (const Case& c : cases) {
    EXPECT_EQ(render_number_format(c.value, c.code, culture).text, c.text)
        << c.code << " with " << c.value << " in " << culture.name;
  }
}

TEST(DateRender, CalendarDatesWithTheLeapDayOf1900) {
  expect_texts({
      {"m/d/yyyy", 45000, "3/15/2023"},
      {"m/d/yyyy", 0, "1/0/1900"},
      {"m/d/yyyy", 59, "2/28/1900"},
      {"m/d/yyyy", 60, "2/29/1900"},
      {"m/d/yyyy", 61, "3/1/1900"},
      {"yyyy-mm-dd hh:mm:ss", 45000.5, "2023-03-15 12:00:00"},
      {"d-mmm-yy", 1, "1-Jan-00"},
      {"mmmmm", 45000, "M"},
      {"yy", 45000, "23"},
      {"dd/mm/yyyy", 2958465, "31/12/9999"},
      {"m/d/yyyy", -0.25, "12/31/9999"},
      {"m/d/yyyy", 3000001, "12/31/9999"},
      {"dddd, mmmm d, yyyy", 45000, "Wednesday, March 15, 2023"},
  });
}

TEST(DateRender, Weekdays) {
  expect_texts({
      {"dddd", 0, "Saturday"},
      {"dddd", 1, "Monday"},
      {"dddd", 59, "Wednesday"},
      {"dddd", 60, "Thursday"},
      {"dddd", 61, "Thursday"},
      {"ddd", -3, "Mon"},
      {"ddd", 45000, "Wed"},
  });
}

TEST(DateRender, TimesAndTheTwelveHourClock) {
  expect_texts({
      {"h:mm AM/PM", 0.75, "6:00 PM"},
      {"h:mm AM/PM", 0, "12:00 AM"},
      {"h:mm am/pm", 0.5, "12:00 PM"},
      {"h:mm a/p", 0.25, "6:00 A"},
      {"hh:mm:ss.00", 0.5, "12:00:00."},
      {"h:mm", 0.999999999, "0:00"},
      {"h:mm", -0.25, "6:00"},
      {"h:mm:ss", 0.5 + 1.0 / 86400 * 61, "12:01:01"},
      {"m/d/yyyy h:mm", 45000.75, "3/15/2023 18:00"},
  });
}

TEST(DateRender, ElapsedTime) {
  expect_texts({
      {"[h]:mm:ss", 1.5, "36:00:00"},
      {"[mm]:ss", 1.0 / 48, "30:00"},
      {"[s]", 1.0 / 1440, "60"},
      {"[h]:mm", -1.25, "30:00"},
      {"[m]", 1, "1440"},
      {"[h]", 1e300, "5124095576030431"},
  });
}

TEST(DateRender, CultureNamesAndDesignators) {
  const double march_15_2023_6pm = 45000.75;
  const struct {
    const char* culture;
    const char* text;
  } cases[] = {
      {"en-US", "Wednesday Wed March Mar M 6 PM P"},
      {"en-GB", "Wednesday Wed March Mar M 6 PM P"},
      {"de-DE", "Mittwoch Mi März Mär M 6  "},
      {"fr-FR", "mercredi mer. mars mars m 6  "},
      {"es-ES", "miércoles mié. marzo mar. m 6  "},
      {"it-IT", "mercoledì mer marzo mar m 6  "},
      {"pt-BR", "quarta-feira qua março mar m 6  "},
      {"ja-JP", "水曜日 水 3月 3月 3 6 午後 午"},
      {"zh-CN", "星期三 周三 三月 3月 三 6 下午 下"},
      {"ko-KR", "수요일 수 3월 3월 3 6 오후 오"},
  };
  for (const auto& c : cases) {
    expect_texts({{"dddd ddd mmmm mmm mmmmm h AM/PM A/P", march_15_2023_6pm, c.text}}, locale_date_names(c.culture));
  }
}

}  // namespace
}  // namespace zem::formats
