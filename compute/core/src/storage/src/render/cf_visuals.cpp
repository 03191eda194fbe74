#include "compute/core/src/storage/src/render/cf_visuals.hpp"

namespace zem::core::store {

void apply_cf_visual(wire::ViewportCellEntry& entry, const CfCellResult& result) {
  if (!result.data_bar && !result.icon) return;
  entry.has_visual = true;
  if (const auto& bar = result.data_bar) {
    entry.data_bar = wire::ViewportDataBar{float(bar->fill_percent),
                                           packed_color(bar->color),
                                           float(bar->axis_position),
                                           bar->negative_color ? packed_color(*bar->negative_color) : 0,
                                           bar->is_negative,
                                           bar->gradient,
                                           bar->show_value,
                                           bar->show_axis};
  }
  if (const auto& icon = result.icon) entry.icon = wire::ViewportIcon{icon->set_name, icon->icon_index, !icon->show_value};
}

}  // namespace zem::core::store
