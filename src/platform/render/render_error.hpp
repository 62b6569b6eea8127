#pragma once
// The one error type of the renderer: a message that names the file or resource, the place and the problem.
#include <stdexcept>
#include <string>

namespace cy::render {

class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cy::render
