/*
 * Supplies the carousel's entries as text by index, through one shared instance that is set when
 * the component is created.
 */
#include "shell/list_bank.hpp"

#include <numeric>

#include "platform/core/register.hpp"

namespace cy {
namespace {
constexpr int kEntries = 10;
Ref<ListBank> g_instance;
}  // namespace

// Filled with 1 to 10, so index 0 reads "1".
ListBank::ListBank() : contents(kEntries) { std::iota(contents.begin(), contents.end(), 1); }

ListBank* ListBank::Instance() { return g_instance.get(); }

void ListBank::on_create() { g_instance = this; }

std::string ListBank::getListContent(int index) const {
  // at() throws for an index outside the list.
  return std::to_string(contents.at(static_cast<size_t>(index)));
}

int ListBank::getListLength() const { return kEntries; }

CY_COMPONENT(ListBank, "The level carousel's entries: the level numbers that its boxes show.") {}

}  // namespace cy
