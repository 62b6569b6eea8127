#pragma once
// Addresses of the maker's store pages, built from the settings.
#include <string>

namespace cy {

// The store's developer page of the maker's account: "<store.developer_page>?id=<account>".
std::string developer_page_url();

}  // namespace cy
