#pragma once
// The carousel's entries: the level numbers 1 to 10 that the boxes show.
#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace cy {

class ListBank : public Component {
 public:
  ListBank();
  static ListBank* Instance();

  std::vector<int> contents;

  std::string getListContent(int index) const;
  int getListLength() const;

  void on_create() override;
};

}  // namespace cy
