/*
 * Reads the stored consent on each call; only 1 counts.
 */
#include "monetisation/privacy_consent.hpp"

#include "platform/storage/settings_store.hpp"

namespace cy {

bool privacy_policy_accepted() { return SettingsStore::instance().get(kPolicyAgreedKey, 0) == 1; }

}  // namespace cy
