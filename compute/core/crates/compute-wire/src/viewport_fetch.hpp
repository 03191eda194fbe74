#pragma once

// Full and delta viewport fetches: what the last fetch of a sheet sent, and
// which region and palette entries the next one sends.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zem::wire {

// A rectangle of a sheet, ends exclusive.
struct SheetWindow {
  std::uint32_t first_row = 0;
  std::uint32_t first_column = 0;
  std::uint32_t end_row = 0;
  std::uint32_t end_column = 0;
  friend bool operator==(const SheetWindow&, const SheetWindow&) = default;
};

// Kept per sheet under viewport_registry_key: the window fetched last and
// the sheet's palette length after that fetch.
struct LastViewportFetch {
  SheetWindow window;
  std::uint16_t palette_length = 0;
};

std::string viewport_registry_key(std::string_view sheet_id);

struct ViewportFetchPlan {
  SheetWindow region;  // what to build and encode
  bool is_delta = false;
  std::uint16_t palette_base = 0;
  friend bool operator==(const ViewportFetchPlan&, const ViewportFetchPlan&) = default;
};

// A delta sends only the strip the reader lacks when the new window extends
// the last one along one side, else the whole new window; either way only the
// palette entries added since. A full fetch, a first fetch, a window apart
// from the last one or an empty strip send everything.
ViewportFetchPlan plan_viewport_fetch(const std::optional<LastViewportFetch>& last, const SheetWindow& requested,
                                      bool delta);

}  // namespace zem::wire
