#pragma once
// The component registry: every component type registers its designer-set fields and its public
// operations by name, once, next to its class (see register.hpp). The scene loader, event
// bindings, input scripts and delayed calls by name all use it.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/object.hpp"

namespace cy {

class Component;
class GameObject;
struct LoadContext;
using json = nlohmann::json;

// Maps an object of a cloned hierarchy's source to its copy (identity for outside objects).
using RefRemap = std::function<ObjectId(ObjectId)>;

struct FieldInfo {
  std::string name;
  std::string type_name;  // for messages
  bool required = false;  // a reference the scene must set
  std::function<std::string(Component&, const json&, LoadContext&, const FieldInfo&)> read;  // error text or ""
  std::function<void(Component&, const RefRemap&)> remap;                                    // refs only
  std::function<json(const Component&)> value;  // the field's value as a scene would write it
  std::function<json()> schema;                 // JSON Schema of the values; its "title" names the kind
};

enum class ArgKind { none, integer, number, text, boolean };
const char* arg_kind_name(ArgKind kind);

struct Arg {
  ArgKind kind = ArgKind::none;
  int i = 0;
  float f = 0;
  std::string s;
  bool b = false;
};
// Reads an argument of the given kind from text (input scripts); false when it does not fit.
bool parse_arg(ArgKind kind, std::string_view text, Arg& out);

struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::none;
  // Routines are started on the component. Returns what the operation returned: a bool, number
  // or text as JSON, null for none (and for a routine).
  std::function<json(Component&, const Arg&)> call;
};

struct TypeInfo {
  std::string name;
  std::string purpose;                   // one line: what the component does
  std::vector<std::string> conventions;  // what it relies on beyond its fields (names, tags, children)
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  unsigned hooks = ~0u;  // bit 0 on_step, bit 1 on_frame, bit 2 on_late_frame: overridden by the type
  int start_order = 0;   // on_start runs in rising order among components starting together
  // Checks across fields after a load (error text or "").
  std::function<std::string(const Component&)> validate;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  std::vector<std::string> op_names() const;
};

class Registry {
 public:
  static TypeInfo& add(std::string name, std::type_index type);
  static const TypeInfo* find(std::string_view name);
  static const TypeInfo* find(std::type_index type);
  static std::vector<const TypeInfo*> all();  // by name
  static std::vector<std::string> names();
};

// Calls an operation by name on a component: returns false (and logs an error) when unknown or
// when the argument does not fit. `returned`, when given, receives the operation's result.
bool call_operation(Component& target, std::string_view name, const Arg& arg = {}, json* returned = nullptr);

}  // namespace cy
