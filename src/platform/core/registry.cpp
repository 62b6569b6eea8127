/*
 * Keeps a process-wide table of component types and turns JSON into typed field values and event
 * bindings checked against that table. A type is added first; field readers, operation calls and
 * events then look it up by name or type index. Readers return an error string, empty on success,
 * and object references are checked for syntax at once but looked up in a step handed to the load
 * context. An event read this way holds pointers into the table, which invoke follows to call the
 * operations without searching names again.
 */
#include "platform/core/registry.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "platform/core/log.hpp"
#include "platform/core/register.hpp"
#include "platform/core/suggest.hpp"
#include "platform/core/world.hpp"

namespace cy {
namespace {
// by_name owns each TypeInfo and by_type only points at it. std::less<> lets find take a
// string_view without building a std::string.
struct Tables {
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name;
  std::map<std::type_index, TypeInfo*> by_type;
};
// Built on first call, so a registration run from another file's static initialiser finds the
// tables ready whatever the initialisation order.
Tables& tables() {
  static Tables t;
  return t;
}
}  // namespace

// Sets only the name and type; fields and ops are filled in through the returned reference. The
// TypeInfo lives on the heap, so that reference and the pointers from find stay good as more types
// are added.
TypeInfo& Registry::add(std::string name, std::type_index type) {
  auto& t = tables();
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  // Taken before info is moved into the map, since info is null afterwards.
  TypeInfo& ref = *info;
  t.by_type[type] = &ref;
  t.by_name[std::move(name)] = std::move(info);
  return ref;
}

const TypeInfo* Registry::find(std::string_view name) {
  auto& t = tables().by_name;
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index type) {
  auto& t = tables().by_type;
  auto it = t.find(type);
  return it == t.end() ? nullptr : it->second;
}

// Comes out in name order, because it walks the by_name map; names() gives the same order.
std::vector<const TypeInfo*> Registry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : tables().by_name) out.push_back(info.get());
  return out;
}

std::vector<std::string> Registry::names() {
  std::vector<std::string> out;
  for (auto& [name, info] : tables().by_name) out.push_back(name);
  return out;
}

// Linear search where the first match wins; null when there is none.
const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

std::vector<std::string> TypeInfo::op_names() const {
  std::vector<std::string> out;
  for (auto& o : ops) out.push_back(o.name);
  return out;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

// The phrases are worded to follow "takes" in the error call_operation logs.
const char* arg_kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::none:
      return "no argument";
    case ArgKind::integer:
      return "an integer";
    case ArgKind::number:
      return "a number";
    case ArgKind::text:
      return "a string";
    case ArgKind::boolean:
      return "a bool";
  }
  return "?";
}

// Parses the whole text or fails: "12" is an integer, but "12x" is refused because parsing stops
// before the end. On false, out has been reset and may be partly filled, so use it only after
// true.
bool parse_arg(ArgKind kind, std::string_view text, Arg& out) {
  out = {};
  out.kind = kind;
  const char* end = text.data() + text.size();
  switch (kind) {
    case ArgKind::none:
      return text.empty();
    case ArgKind::integer: {
      auto [p, ec] = std::from_chars(text.data(), end, out.i);
      return ec == std::errc() && p == end;
    }
    case ArgKind::number: {
      auto [p, ec] = std::from_chars(text.data(), end, out.f);
      return ec == std::errc() && p == end;
    }
    case ArgKind::text:
      out.s = std::string(text);
      return true;
    case ArgKind::boolean:
      if (text == "true") out.b = true;
      else if (text != "false") return false;
      return true;
  }
  return false;
}

bool call_operation(Component& target, std::string_view name, const Arg& arg, json* returned) {
  const TypeInfo* type = target.type();
  // A target without a type gives a null op too, so past the next check both type and op are
  // non-null.
  const OpInfo* op = type ? type->op(name) : nullptr;
  if (!op) {
    log::error("no operation \"" + std::string(name) + "\" on " + (type ? type->name : std::string("this component")) +
               " of " + target.game_object().path());
    return false;
  }
  // An operation without an argument ignores whatever arg holds. For the others the kinds must
  // match exactly: an integer is not converted for an operation that takes a number.
  if (op->arg != ArgKind::none && arg.kind != op->arg) {
    log::error("operation " + type->name + "." + op->name + " takes " + arg_kind_name(op->arg));
    return false;
  }
  json result = op->call(target, arg);
  if (returned) *returned = std::move(result);
  return true;
}

// Field readers shared by every component type.
namespace detail {

namespace {
// Appends `v` as JSON until `out` is longer than `limit`: a short look at a value of any size and
// depth (each level adds a character, so the recursion ends with the budget).
void dump_start(const json& v, std::string& out, size_t limit) {
  if (out.size() > limit) return;
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw while an error message is being built.
  auto dump_scalar = [](const json& x) { return x.dump(-1, ' ', false, json::error_handler_t::replace); };
  if (v.is_array() || v.is_object()) {
    out += v.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = v.begin(); it != v.end() && out.size() <= limit; ++it) {
      if (!first) out += ",";
      first = false;
      if (v.is_object()) out += dump_scalar(json(it.key())) + ":";
      dump_start(it.value(), out, limit);
    }
    // Added even when the loop stopped early. The text is then already over the limit, so
    // describe_json cuts this bracket off again.
    out += v.is_array() ? ']' : '}';
  } else if (v.is_string() && v.get_ref<const std::string&>().size() > limit) {
    // Cuts a long string before escaping it, so a huge value costs little. The two quotes still
    // push the result past the limit, which tells describe_json that something was left out.
    out += dump_scalar(json(v.get_ref<const std::string&>().substr(0, limit)));
  } else {
    out += dump_scalar(v);
  }
}
}  // namespace

// Returns at most 40 bytes. A 100-letter string is dumped as 40 letters plus quotes, 42 in all,
// then shortened to 37 plus "...".
std::string describe_json(const json& v) {
  constexpr size_t kShown = 40;
  std::string s;
  dump_start(v, s, kShown);
  if (s.size() > kShown) s = s.substr(0, kShown - 3) + "...";
  return s;
}

std::string expected(const char* what, const json& v) {
  return std::string("expected ") + what + ", found " + describe_json(v);
}

std::string read_float(const json& v, float& out) {
  if (!v.is_number()) return expected("a number", v);
  const double x = v.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused as well. The
  // test precedes the cast because converting a double beyond float's range is undefined; 1e39
  // stops here.
  if (!(std::fabs(x) <= std::numeric_limits<float>::max()))
    return "number out of range: " + describe_json(v) + " (a float holds at most 3.4e38 either side of 0)";
  out = static_cast<float>(x);
  return {};
}

// An empty return means only that the value was well formed. A missing target, or an object that
// pick rejects, is reported by the deferred step. For an optional reference that is null or empty,
// assign is never called and the destination keeps its value.
std::string resolve_object_ref(LoadContext& ctx, const json& v, bool required, std::function<void(ObjectId)> assign,
                               std::function<std::string(GameObject&, ObjectId&)> pick) {
  if (v.is_null()) return required ? "required reference is empty" : "";
  if (!v.is_string()) return "expected an object path, found " + describe_json(v);
  const std::string& text = v.get_ref<const std::string&>();
  if (text.empty()) return required ? "required reference is empty" : "";
  std::string problem;
  std::optional<ObjectPath> path = parse_object_path(text, problem);
  if (!path) return problem;
  // Copied so that the deferred step carries its own scope and does not refer back to ctx.
  PathScope scope = ctx.scope;
  ctx.defer([scope, path = std::move(*path), assign = std::move(assign), pick = std::move(pick)]() -> std::string {
    if (path.from_top && scope.scene_unknown) return {};  // left unset: the prefab is only checked
    std::string error;
    GameObject* target = LoadContext::resolve(scope, path, error);
    if (!target) return error;
    ObjectId id;
    if (auto e = pick(*target, id); !e.empty()) return e;
    assign(id);
    return {};
  });
  return {};
}

std::string read_event(const json& v, LoadContext& ctx, Event& out) {
  if (!v.is_array()) return "expected a list of bindings, found " + describe_json(v);
  // Sized once before the loop, because deferred steps keep references to single bindings. The
  // event must stay where it is, with its bindings not resized, until those steps have run.
  out.bindings.assign(v.size(), {});
  for (size_t i = 0; i < v.size(); ++i) {
    const json& b = v[i];
    const std::string at = "binding " + std::to_string(i) + ": ";
    if (!b.is_object() || !b.contains("target") || !b.contains("component") || !b.contains("op"))
      return at + "expected {\"target\": path, \"component\": type, \"op\": name[, \"arg\": value]}";
    if (!b["target"].is_string() || !b["component"].is_string() || !b["op"].is_string())
      return at + "target, component and op must be strings";
    const TypeInfo* type = Registry::find(b["component"].get<std::string>());
    if (!type)
      return at + "unknown component type \"" + b["component"].get<std::string>() + "\"" +
             did_you_mean(b["component"].get<std::string>(), Registry::names());
    const OpInfo* op = type->op(b["op"].get<std::string>());
    if (!op)
      return at + "no operation \"" + b["op"].get<std::string>() + "\" on " + type->name +
             did_you_mean(b["op"].get<std::string>(), type->op_names());
    EventBinding& binding = out.bindings[i];
    // Points at the entry inside the registered type, so that entry must stay in place as long as
    // the event is used.
    binding.op = op;
    binding.arg.kind = op->arg;
    // A missing arg and an explicit null both become null here, so either suits an operation
    // without an argument.
    const json arg = b.value("arg", json());
    switch (op->arg) {
      case ArgKind::none:
        if (!arg.is_null()) return at + type->name + "." + op->name + " takes no argument";
        break;
      case ArgKind::integer:
        // Judges the JSON form, not the value: 2 passes but 2.0 is stored as a float and is
        // refused.
        if (!arg.is_number_integer()) return at + type->name + "." + op->name + " takes an integer";
        binding.arg.i = arg.get<int>();
        break;
      case ArgKind::number:
        if (!arg.is_number()) return at + type->name + "." + op->name + " takes a number";
        if (auto e = read_float(arg, binding.arg.f); !e.empty()) return at + type->name + "." + op->name + ": " + e;
        break;
      case ArgKind::text:
        if (!arg.is_string()) return at + type->name + "." + op->name + " takes a string";
        binding.arg.s = arg.get<std::string>();
        break;
      case ArgKind::boolean:
        if (!arg.is_boolean()) return at + type->name + "." + op->name + " takes a bool";
        binding.arg.b = arg.get<bool>();
        break;
    }
    // No object is looked up at load time; invoke searches for one each time the event fires.
    if (b["target"] == "*") {
      binding.by_type = type;
      continue;
    }
    // Picks the first component of this type on the object. Comparing TypeInfo pointers is enough,
    // as both come from the registry. type is captured by value because the lambda outlives this
    // loop pass.
    auto pick = [type](GameObject& o, ObjectId& id) -> std::string {
      for (auto& c : o.components())
        if (c->type() == type) {
          id = c->id();
          return {};
        }
      return "binding target " + o.path() + " has no " + type->name;
    };
    if (auto e = resolve_object_ref(
            ctx, b["target"], true, [&binding](ObjectId id) { binding.target.set_id(id); }, pick);
        !e.empty())
      return at + e;
  }
  return {};
}

// Bindings with target "*" go through remap too, with the id they have had since construction.
void remap_event(Event& e, const RefRemap& remap) {
  for (auto& b : e.bindings) b.target.set_id(remap(b.target.id()));
}

// Goes through the shortest text that reads back as the same float, so 0.1f is written as 0.1 and
// not 0.10000000149. Whole values below 1e15 become integers: 2.0f is written as 2.
json float_json(float f) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, f);
  double shortest = 0;
  std::from_chars(text, end, shortest);
  return std::trunc(shortest) == shortest && std::fabs(shortest) < 1e15 ? json(static_cast<int64_t>(shortest))
                                                                        : json(shortest);
}

json schema_of(const char* title, json schema) {
  schema["title"] = title;
  return schema;
}

// Allows any of the four argument types, since a schema entry can't know which operation is named;
// read_event checks the argument against the operation.
json event_schema() {
  const json binding = {
      {"type", "object"},
      {"properties",
       {{"target", {{"type", "string"}, {"description", "object path, or * for the first active one"}}},
        {"component", {{"type", "string"}}},
        {"op", {{"type", "string"}}},
        {"arg", {{"type", {"integer", "number", "string", "boolean"}}}}}},
      {"required", {"target", "component", "op"}},
      {"additionalProperties", false}};
  return schema_of("event", {{"type", "array"}, {"items", binding}});
}

std::string component_name(std::type_index type) {
  const TypeInfo* info = Registry::find(type);
  return info ? info->name : "component";
}

}  // namespace detail

std::string FieldCodec<float>::read(const json& v, float& out, LoadContext&, bool) {
  return detail::read_float(v, out);
}

std::string FieldCodec<int>::read(const json& v, int& out, LoadContext&, bool) {
  if (!v.is_number_integer()) return "expected an integer, found " + detail::describe_json(v);
  // Read as 64 bits so that a value such as 3000000000 can be compared with the int limits before
  // it is narrowed.
  const auto x = v.get<int64_t>();
  if (x < INT32_MIN || x > INT32_MAX) return "integer out of range: " + std::to_string(x);
  out = static_cast<int>(x);
  return {};
}

namespace {
// Takes two hex digits per channel and scales them to 0..1: "#ff8000" gives 1, 128/255 (about
// 0.502), 0, and alpha stays at its default 1. out is written only on success.
bool read_hex_colour(const std::string& s, glm::vec4& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(s.data() + 1 + i, s.data() + 3 + i, value, 16);
    // The end check catches a pair such as "1g", where one digit parses and the second does not.
    if (ec != std::errc() || p != s.data() + 3 + i) return false;
    c[i / 2] = static_cast<float>(value) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}
}  // namespace

template <int N>
std::string FieldCodec<glm::vec<N, float, glm::defaultp>>::read(const json& v, V& out, LoadContext&, bool) {
  if constexpr (N == 4) {
    if (v.is_string()) {
      if (read_hex_colour(v.get<std::string>(), out)) return {};
      return "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + detail::describe_json(v);
    }
  }
  const bool rgb = N == 4 && v.is_array() && v.size() == 3;  // a colour without alpha is opaque
  if (!v.is_array() || (v.size() != N && !rgb) ||
      !std::all_of(v.begin(), v.end(), [](auto& x) { return x.is_number(); }))
    return std::string("expected ") + name + ", found " + detail::describe_json(v);
  // Filled with ones so that a three-number colour keeps alpha 1. Reading into a local leaves out
  // unchanged if a later element fails.
  V read(1.0f);
  for (size_t i = 0; i < v.size(); ++i)
    if (auto e = detail::read_float(v[i], read[static_cast<int>(i)]); !e.empty()) return e;
  out = read;
  return {};
}
template <int N>
json FieldCodec<glm::vec<N, float, glm::defaultp>>::write(const V& v) {
  json out = json::array();
  for (int i = 0; i < N; ++i) out.push_back(detail::float_json(v[i]));
  return out;
}

template <int N>
json FieldCodec<glm::vec<N, float, glm::defaultp>>::schema() {
  // A colour may have three items, matching the optional alpha in read.
  const json numbers = {
      {"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", N == 4 ? 3 : N}, {"maxItems", N}};
  if constexpr (N != 4) return detail::schema_of(N == 2 ? "vec2" : "vec3", numbers);
  else
    return detail::schema_of(
        "colour", {{"oneOf", {numbers, {{"type", "string"}, {"pattern", "^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"}}}}});
}

// The template bodies are in this source file, so other files can link only to the sizes
// instantiated here.
template struct FieldCodec<glm::vec2>;
template struct FieldCodec<glm::vec3>;
template struct FieldCodec<glm::vec4>;

namespace {
// Depth-first search in root order, testing an object's own components before its children. An
// inactive object ends the search of its whole subtree, and disabled components are passed over.
// Null when there is no current world or no match.
Component* first_active_of(const TypeInfo& type) {
  const World* world = World::current();
  if (!world) return nullptr;
  // A std::function because the lambda has to call itself by name.
  std::function<Component*(const GameObject&)> walk = [&](const GameObject& o) -> Component* {
    if (!o.active_in_hierarchy()) return nullptr;
    for (auto& c : o.components())
      if (c->type() == &type && c->enabled()) return c.get();
    for (auto& child : o.children())
      if (Component* found = walk(*child)) return found;
    return nullptr;
  };
  for (auto& root : world->roots())
    if (Component* found = walk(*root)) return found;
  return nullptr;
}
}  // namespace

// Runs the bindings in list order, then the listeners. A binding whose object reference yields
// null is skipped silently; only a "*" binding without a match is logged. Argument kinds are not
// checked here, because read_event already matched them to the operation.
void Event::invoke() const {
  for (const auto& b : bindings) {
    Component* target = b.by_type ? first_active_of(*b.by_type) : b.target.get();
    if (target) b.op->call(*target, b.arg);
    else if (b.by_type) log::error("no active " + b.by_type->name + " for a scene event");
  }
  // Copy: a listener may add or remove listeners.
  auto listeners = listeners_;
  for (auto& l : listeners) l();
}

}  // namespace cy
