#pragma once
// The player's acceptance of the privacy policy, kept in the settings store by the consent screen.
// Until it is given the monetisation layer requests and shows nothing: no ads, no promotion
// catalogues, no analytics.
namespace cy {

inline constexpr const char* kPolicyAgreedKey = "PolicyAgreed";  // 1 once accepted; absent means 0

bool privacy_policy_accepted();

}  // namespace cy
