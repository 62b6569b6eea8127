/*
 * Maps ad positions and video results to fixed text; the configuration reader also matches its
 * input against the video result names.
 */
#include "platform/sdk/ad_types.hpp"

namespace cy::sdk {

std::string_view position_name(AdPosition position) {
  switch (position) {
    case AdPosition::top:
      return "Top";
    case AdPosition::bottom:
      return "Bottom";
    case AdPosition::top_left:
      return "TopLeft";
    case AdPosition::top_right:
      return "TopRight";
    case AdPosition::bottom_left:
      return "BottomLeft";
    case AdPosition::bottom_right:
      return "BottomRight";
    case AdPosition::center:
      return "Center";
  }
  // Reached only by a value outside the enumerators. Without a default case, compilers can warn
  // when a new enumerator is not handled.
  return "Unknown";
}

std::string_view video_result_name(VideoResult result) {
  switch (result) {
    case VideoResult::failed:
      return "failed";
    case VideoResult::skipped:
      return "skipped";
    case VideoResult::finished:
      return "finished";
  }
  return "unknown";
}

}  // namespace cy::sdk
