#include <gtest/gtest.h>

#include "compute/core/crates/compute-functions/tests/support.hpp"

namespace zem::fn {
namespace {

using namespace testing;
using K = CellErrorKind;

CellValue num_err(std::string_view message) { return err(K::Num, message); }

// Serials of dates used below.
constexpr double k2024_01_01 = 45292;
constexpr double k2024_01_07 = 45298;
constexpr double k2024_01_31 = 45322;
constexpr double k2024_02_29 = 45351;
constexpr double k2024_03_01 = 45352;
constexpr double k2024_03_31 = 45382;

TEST(Dates, ConstructionCarriesAndTheFictitiousLeapDay) {
  expect_calls({
      {"DATE", {num(2024), num(14), num(1)}, num(45689)},
      {"DATE", {num(2024), num(0), num(1)}, num(45261)},
      {"DATE", {num(2024), num(1), num(0)}, num(45291)},
      {"DATE", {num(1900), num(1), num(1)}, num(1)},
      {"DATE", {num(0), num(1), num(1)}, num(1)},
      {"DATE", {num(1899), num(13), num(1)}, num(693963)},
      {"DATE", {num(2024.9), num(1.9), num(1.9)}, num(k2024_01_01)},
      {"DATE", {num(1900), num(2), num(29)}, num(60)},
      {"DATE", {num(1900), num(2), num(30)}, num(61)},
      {"DATE", {num(1900), num(3), num(1)}, num(61)},
      {"DATE", {num(1900), num(1), num(61)}, num(61)},
      {"DATE", {num(1900), num(3), num(0)}, num(59)},
      {"DATE", {num(1899), num(12), num(31)}, num(693962)},
      {"DATE", {num(-1), num(1), num(1)}, num(-694325)},
      {"DATE", {num(300000), num(1), num(1)}, num_err("DATE: resulting date is out of range")},
      {"DATE", {num(1e9), num(1), num(1)}, num_err("DATE: resulting date is out of range")},
      {"DATE", {num(2024), num(1), num(2e9)}, num_err("DATE: resulting date is out of range")},
      {"DATE", {txt("x"), err(K::Na, "m"), num(1)}, err(K::Na, "m")},
      {"TIME", {num(12), num(0), num(0)}, num(0.5)},
      {"TIME", {num(1), num(-30), num(0)}, num(1800.0 / 86400)},
      {"TIME", {num(0), num(0), num(-1)}, num_err("TIME: total seconds must be non-negative, got -1")},
      {"TIME", {num(48), num(0), num(1)}, num(1.0 / 86400)},
      {"TIME", {num(1e300), num(1e300), num(1e300)}, num(0.6924421296296296)},
  });
}

TEST(Dates, PartsOfSerials) {
  expect_calls({
      {"YEAR", {num(0)}, num(1900)},
      {"MONTH", {num(0)}, num(1)},
      {"DAY", {num(0)}, num(0)},
      {"MONTH", {num(60)}, num(2)},
      {"DAY", {num(60)}, num(29)},
      {"DAY", {num(61)}, num(1)},
      {"YEAR", {num(3000001)}, num(9999)},
      {"DAY", {num(-0.5)}, num_err("DAY: serial number must be non-negative, got -0.5")},
      {"YEAR", {txt("2024-03-05")}, num(2024)},
      {"HOUR", {num(0.999999)}, num(24)},
      {"MINUTE", {num(0.999999)}, num(0)},
      {"HOUR", {num(0.5)}, num(12)},
      {"SECOND", {num(0.5 / 86400)}, num(1)},
      {"HOUR", {txt("12:30")}, num(12)},
      {"HOUR", {num(-0.25)}, num(18)},
      {"DATEVALUE", {txt("3/5/2024")}, num(45356)},
      {"DATEVALUE", {txt("2024-03-05 10:30")}, num(45356)},
      {"DATEVALUE", {txt("10:30")}, err(K::Value, "DATEVALUE: could not parse '10:30' as a date")},
      {"DATEVALUE", {txt(" 5-Mar-24 ")}, num(45356)},
      {"DATEVALUE", {num(45000)}, err(K::Value, "DATEVALUE: could not parse '45000' as a date")},
      {"TIMEVALUE", {txt("06:45 PM")}, num(18.75 / 24)},
      {"TIMEVALUE", {txt("12:00 AM")}, num(0)},
      {"TIMEVALUE", {txt("25:00")}, err(K::Value, "TIMEVALUE: could not parse '25:00' as a time")},
      {"TIMEVALUE", {num(0.5)}, err(K::Value, "TIMEVALUE: could not parse '0.5' as a time")},
      {"TIMEVALUE", {txt("13:05:30 pm")}, err(K::Value, "TIMEVALUE: could not parse '13:05:30 pm' as a time")},
      {"DAYS", {txt("2024-03-01"), txt("2024-02-01")}, num(29)},
      {"DAYS", {num(10.9), num(1.1)}, num(9)},
      {"EDATE", {num(k2024_01_31), num(1)}, num(k2024_02_29)},
      {"EDATE", {num(44957), num(1)}, num(44985)},
      {"EDATE", {num(60), num(1)}, num(92)},
      {"EDATE", {num(1), num(-1)}, num_err("EDATE: resulting date is before the epoch")},
      {"EDATE", {num(-1), num(1)}, num_err("EDATE: invalid start date serial number -1")},
      {"EDATE", {num(1), num(2e9)}, num_err("EDATE: could not compute date after adding 2000000000 months")},
      {"EOMONTH", {num(45306), num(1)}, num(k2024_02_29)},
      {"EOMONTH", {num(0), num(0)}, num_err("EOMONTH: resulting date is before the epoch")},
      {"EOMONTH", {num(0), num(1)}, num(31)},
      {"EOMONTH", {num(1), num(-2e9)}, num_err("EOMONTH: could not construct end-of-month date for -166664767-5")},
  });
  // A position outside an array argument is #N/A: a single row or column is not repeated.
  const CellValue lifted = call("EDATE", {CellValue::array({num(k2024_01_31), num(1)}, 1), row({num(1), num(2)})});
  EXPECT_EQ(lifted, CellValue::array({num(k2024_02_29), err(K::Na), err(K::Na), err(K::Na)}, 2))
      << value::debug_text(lifted);
  EXPECT_EQ(call("DATE", {row({num(2024)}), num(1), num(1)}), row({num(k2024_01_01)}));
}

TEST(Dates, WeeksIntervalsAndYearFractions) {
  expect_calls({
      {"WEEKDAY", {num(1)}, num(1)},
      {"WEEKDAY", {num(45000)}, num(4)},
      {"WEEKDAY", {num(45000), num(2)}, num(3)},
      {"WEEKDAY", {num(45000), num(3)}, num(2)},
      {"WEEKDAY", {num(45000), num(16)}, num(5)},
      {"WEEKDAY", {num(45000), num(11)}, num(3)},
      {"WEEKDAY", {num(60)}, num(4)},
      {"WEEKDAY", {num(0)}, num_err("WEEKDAY: invalid serial number")},
      {"WEEKDAY", {num(45000), num(4)}, num_err("WEEKDAY: invalid return_type 4")},
      {"WEEKDAY", {num(45000), empty()}, num_err("WEEKDAY: invalid return_type 0")},
      {"WEEKDAY", {num(45000), err(K::Na, "m")}, err(K::Na)},
      {"WEEKNUM", {num(k2024_01_01)}, num(1)},
      {"WEEKNUM", {num(k2024_01_01), num(2)}, num(1)},
      {"WEEKNUM", {num(k2024_01_07)}, num(2)},
      {"WEEKNUM", {num(k2024_01_07), num(2)}, num(1)},
      {"WEEKNUM", {num(k2024_01_07), num(21)}, num(1)},
      {"WEEKNUM", {num(-1), num(99)}, num_err("WEEKNUM: invalid date serial number -1")},
      {"WEEKNUM", {num(45000), num(3)}, num_err("WEEKNUM: invalid return_type 3")},
      {"ISOWEEKNUM", {num(44199)}, num(53)},
      {"ISOWEEKNUM", {num(44200)}, num(1)},
      {"ISOWEEKNUM", {num(44196)}, num(53)},
      {"ISOWEEKNUM", {num(45656)}, num(1)},
      {"ISOWEEKNUM", {num(0)}, num(1)},
      {"ISOWEEKNUM", {num(1)}, num(52)},
      {"DATEDIF", {num(k2024_01_31), num(k2024_03_01), txt("M")}, num(1)},
      {"DATEDIF", {num(k2024_01_31), num(k2024_03_01), txt("D")}, num(30)},
      {"DATEDIF", {num(k2024_01_31), num(k2024_03_01), txt("md")}, num(-1)},
      {"DATEDIF", {num(k2024_01_31), num(k2024_03_01), txt("YM")}, num(1)},
      {"DATEDIF", {num(k2024_01_31), num(k2024_03_01), txt("Y")}, num(0)},
      {"DATEDIF", {num(k2024_01_31), num(k2024_03_01), txt("YD")}, num(30)},
      {"DATEDIF", {num(44986), num(k2024_02_29), txt("YD")}, num(365)},
      {"DATEDIF", {num(30), num(70), txt("YD")}, num(40)},
      {"DATEDIF", {num(1), num(2), txt(" D")},
       num_err("DATEDIF: invalid unit ' D', expected Y, M, D, MD, YM, or YD")},
      {"DATEDIF", {num(2), num(1), txt("bad")}, num_err("DATEDIF: start date must not be after end date")},
      {"DAYS360", {num(k2024_01_31), num(k2024_03_31)}, num(60)},
      {"DAYS360", {num(k2024_01_31), num(k2024_03_31), boolean(true)}, num(60)},
      {"DAYS360", {num(k2024_02_29), num(k2024_03_31)}, num(30)},
      {"DAYS360", {num(k2024_02_29), num(k2024_03_31), boolean(true)}, num(31)},
      {"DAYS360", {num(k2024_02_29), num(45716)}, num(360)},
      {"DAYS360", {num(k2024_02_29), num(45716), boolean(true)}, num(359)},
      {"DAYS360", {num(k2024_03_31), num(k2024_01_31)}, num(-60)},
      {"DAYS360", {num(-1), num(1)}, num_err("DAYS360: invalid start date serial number -1")},
      {"YEARFRAC", {num(k2024_01_01), num(45474), num(1)}, num(182.0 / 366)},
      {"YEARFRAC", {num(45108), num(45474), num(1)}, num(366 / 365.5)},
      {"YEARFRAC", {num(45474), num(45108), num(3)}, num(366.0 / 365)},
      {"YEARFRAC", {num(k2024_01_31), num(k2024_03_31)}, num(60.0 / 360)},
      {"YEARFRAC", {num(k2024_02_29), num(k2024_03_31), num(4)}, num(31.0 / 360)},
      {"YEARFRAC", {num(k2024_01_01), num(45474), num(2)}, num(182.0 / 360)},
      {"YEARFRAC", {num(1), num(2), num(5)}, num_err("YEARFRAC: invalid basis 5, expected 0-4")},
      {"YEARFRAC", {num(-1), num(2), num(5)}, num_err("YEARFRAC: invalid start date serial number -1")},
  });
}

}  // namespace
}  // namespace zem::fn
