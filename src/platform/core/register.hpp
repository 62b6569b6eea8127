/*
 * Connects the C++ types of components to the JSON of scene files. A FieldCodec for each kind of
 * field reads, remaps, writes and describes one value, and the codecs for lists and records call
 * those of their parts. TypeBuilder and RecordBuilder wrap codec and member pointer in plain
 * functions, so that code using a TypeInfo needs no knowledge of the type behind it. CY_COMPONENT
 * runs the registration during static initialisation. Reading returns a problem text, "" for
 * success, but object references are settled later through the load context, so the values being
 * read must stay where they are until then.
 */
#pragma once
// Registering a component type, its fields and operations. Include only in .cpp files:
//
//   CY_COMPONENT(GameManager, "Shows the outcome panels and runs pause, replay and next") {
//     r.field("pnPause", &GameManager::pnPause);
//     r.field("levelManager", &GameManager::levelManager).optional();
//     r.op("btn_pause", &GameManager::btn_pause);
//   }
//
// Field kinds: bool, int, float, std::string, vec2/vec3/vec4 (vec4 also takes colours
// "#rrggbb[aa]"), registered enums (by name), Ref<GameObject>, Ref<SomeComponent>, Asset<...>,
// Event, records (plain structs with CY_RECORD), and std::vector of any of these.
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "platform/core/asset.hpp"
#include "platform/core/component.hpp"
#include "platform/core/event.hpp"
#include "platform/core/load_context.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/suggest.hpp"

namespace cy {

// Enumerations the scene names by their value names: specialise with a list of pairs.
template <class E>
struct EnumNames;  // static constexpr std::pair<E, const char*> values[] = {...};

// Plain records read field by field: specialise with `static void describe(RecordBuilder<R>&)`.
template <class R>
struct RecordFields;
template <class R>
class RecordBuilder;

// Left without a general definition: a field of a type that has no codec fails to compile. A codec
// supplies `name`, `read`, `remap`, `write` and `schema`.
template <class T>
struct FieldCodec;

namespace detail {
// False unless the specialisation below fits, which it does once RecordFields<T> has a `describe`.
// The answer is fixed when first asked for a type, so RecordFields must be specialised before the
// type is used as a field.
template <class T, class = void>
struct is_record : std::false_type {};
template <class T>
struct is_record<T, std::void_t<decltype(RecordFields<T>::describe)>> : std::true_type {};
// Works like `is_record`, with the presence of EnumNames<T>::values as the test.
template <class T, class = void>
struct is_enum_named : std::false_type {};
template <class T>
struct is_enum_named<T, std::void_t<decltype(EnumNames<T>::values)>> : std::true_type {};
std::string describe_json(const json& v);
// "expected <what>, found <value>".
std::string expected(const char* what, const json& v);
// Reads a number that a float holds (beyond +-3.4e38 the narrowing is undefined): the problem, or "".
std::string read_float(const json& v, float& out);
// Defers resolving a path until every object exists; `pick` turns the object into the id to store.
std::string resolve_object_ref(LoadContext& ctx, const json& v, bool required, std::function<void(ObjectId)> assign,
                               std::function<std::string(GameObject&, ObjectId&)> pick);
std::string read_event(const json& v, LoadContext& ctx, Event& out);
void remap_event(Event& e, const RefRemap& remap);
// A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not 0.100000001).
json float_json(float f);
// The schema of a field of kind `title` (its "title" names the kind in the component reference).
json schema_of(const char* title, json schema);
json event_schema();
// The registered name of a component type, for references to it ("a component" if none).
std::string component_name(std::type_index type);
}  // namespace detail

// Lets a caller read into a variable without naming its codec; T is deduced from `out`.
template <class T>
std::string read_value(const json& v, T& out, LoadContext& ctx, bool required) {
  return FieldCodec<T>::read(v, out, ctx, required);
}

// `Check` is an expression over `v`, the parameter of the generated `read`. It runs before `get`,
// which throws on a value of another type, so a mismatch becomes a problem text and `out` keeps
// its value.
#define CY_SIMPLE_CODEC(Type, Check, Name, Title, JsonType)                         \
  template <>                                                                       \
  struct FieldCodec<Type> {                                                         \
    static constexpr const char* name = Name;                                       \
    static std::string read(const json& v, Type& out, LoadContext&, bool) {         \
      if (!(Check)) return detail::expected(Name, v);                               \
      out = v.get<Type>();                                                          \
      return {};                                                                    \
    }                                                                               \
    static void remap(Type&, const RefRemap&) {}                                    \
    static json write(const Type& v) { return v; }                                  \
    static json schema() { return detail::schema_of(Title, {{"type", JsonType}}); } \
  };
CY_SIMPLE_CODEC(bool, v.is_boolean(), "a bool", "bool", "boolean")
CY_SIMPLE_CODEC(std::string, v.is_string(), "a string", "text", "string")
#undef CY_SIMPLE_CODEC

template <>
struct FieldCodec<int> {
  static constexpr const char* name = "an integer";
  static std::string read(const json& v, int& out, LoadContext&, bool);
  static void remap(int&, const RefRemap&) {}
  static json write(int v) { return v; }
  static json schema() { return detail::schema_of("int", {{"type", "integer"}}); }
};

template <>
struct FieldCodec<float> {
  static constexpr const char* name = "a number";
  static std::string read(const json& v, float& out, LoadContext&, bool);
  static void remap(float&, const RefRemap&) {}
  static json write(float v) { return detail::float_json(v); }
  static json schema() { return detail::schema_of("float", {{"type", "number"}}); }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  // Two and three numbers are described as vectors, four as a colour.
  static constexpr const char* name = N == 2 ? "a vector [x, y]" : N == 3 ? "a vector [x, y, z]" : "a colour";
  static std::string read(const json& v, V& out, LoadContext&, bool);
  static void remap(V&, const RefRemap&) {}
  static json write(const V& v);
  static json schema();
};

template <class Kind>
struct FieldCodec<Asset<Kind>> {
  static constexpr const char* name = Kind::name;
  static std::string read(const json& v, Asset<Kind>& out, LoadContext& ctx, bool) {
    // Null means no asset and leaves `out` as it was.
    if (v.is_null()) return {};
    if (!v.is_string()) return std::string("expected a path to ") + Kind::name + ", found " + detail::describe_json(v);
    out.path = v.get<std::string>();
    // An empty path counts as no asset and is not looked up. Otherwise the path is already stored
    // when the file check reports a problem. That check is answered once per load for each kind
    // and path.
    return out.path.empty() ? std::string() : ctx.asset_problem(Kind::name, out.path);
  }
  static void remap(Asset<Kind>&, const RefRemap&) {}
  // An empty asset is written as null, which `read` accepts.
  static json write(const Asset<Kind>& a) { return a.empty() ? json() : json(a.path); }
  static json schema() {
    // The temporary string lives until the whole expression ends, so the pointer from c_str()
    // holds for the duration of the call.
    return detail::schema_of((std::string(Kind::name) + " file").c_str(),
                             {{"type", {"string", "null"}},
                              {"description", std::string("a path under assets/ to ") + "a " + Kind::name + " file"}});
  }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static constexpr const char* name = "an object reference";
  static std::string read(const json& v, Ref<GameObject>& out, LoadContext& ctx, bool required) {
    // `out` is captured by reference and written when the deferred work runs, after this function
    // has returned. The Ref must not move or be destroyed before that, unless its fixups are
    // dropped first.
    return detail::resolve_object_ref(
        ctx, v, required, [&out](ObjectId id) { out.set_id(id); },
        [](GameObject& o, ObjectId& id) {
          id = o.id();
          return std::string();
        });
  }
  static void remap(Ref<GameObject>& r, const RefRemap& m) { r.set_id(m(r.id())); }
  // Null whatever the reference holds: the path is not recovered from the id.
  static json write(const Ref<GameObject>&) { return nullptr; }
  static json schema() {
    return detail::schema_of("object path", {{"type", {"string", "null"}}, {"description", "the path of an object"}});
  }
};

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
  static constexpr const char* name = "a component reference";
  static std::string read(const json& v, Ref<C>& out, LoadContext& ctx, bool required) {
    // Deferred like an object reference, with one more step: the path names an object, and the
    // component is looked up on it only when the work runs, once all objects exist.
    return detail::resolve_object_ref(
        ctx, v, required, [&out](ObjectId id) { out.set_id(id); },
        [](GameObject& o, ObjectId& id) -> std::string {
          C* c = o.get_component<C>();
          if (!c) return "object " + o.path() + " has no component of the referenced type";
          // The component's own id is stored, not the object's: Ref<C>::get casts whatever the id
          // finds to C without checking.
          id = c->id();
          return {};
        });
  }
  static void remap(Ref<C>& r, const RefRemap& m) { r.set_id(m(r.id())); }
  static json write(const Ref<C>&) { return nullptr; }
  static json schema() {
    const std::string type = detail::component_name(typeid(C));
    return detail::schema_of(("path to a " + type).c_str(),
                             {{"type", {"string", "null"}}, {"description", "the path of an object with a " + type}});
  }
};

template <>
struct FieldCodec<Event> {
  static constexpr const char* name = "an event (a list of bindings)";
  static std::string read(const json& v, Event& out, LoadContext& ctx, bool) { return detail::read_event(v, ctx, out); }
  static void remap(Event& e, const RefRemap& m) { detail::remap_event(e, m); }
  // An empty list whatever bindings the event has.
  static json write(const Event&) { return json::array(); }
  static json schema() { return detail::event_schema(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* name = "a list";
  static std::string read(const json& v, std::vector<T>& out, LoadContext& ctx, bool required) {
    if (!v.is_array()) return "expected a list, found " + detail::describe_json(v);
    // All elements are made before the first is read. Deferred references keep the address of
    // their element, and a list that grew during the loop could move its elements and leave those
    // addresses dangling. Earlier contents are replaced too.
    out.assign(v.size(), T{});
    const std::string field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      // Messages name the element: for the field "doors" the third is "doors[2]", and a list
      // within a list gives "grid[1][0]".
      ctx.field = field + "[" + std::to_string(i) + "]";
      if (auto e = FieldCodec<T>::read(v[i], out[i], ctx, required); !e.empty())
        return e;  // ctx.field names the element
    }
    // Put back only on success; after a failure the longer name stays for whoever reports the
    // problem.
    ctx.field = field;
    return {};
  }
  static void remap(std::vector<T>& list, const RefRemap& m) {
    for (auto& x : list) FieldCodec<T>::remap(x, m);
  }
  static json write(const std::vector<T>& list) {
    json out = json::array();
    for (const T& x : list) out.push_back(FieldCodec<T>::write(x));
    return out;
  }
  static json schema() {
    // The element's schema serves twice: its title becomes part of this one, as in "list of int",
    // and the whole of it describes the items.
    const json item = FieldCodec<T>::schema();
    return detail::schema_of(("list of " + item["title"].get<std::string>()).c_str(),
                             {{"type", "array"}, {"items", item}});
  }
};

template <class E>
requires detail::is_enum_named<E>::value struct FieldCodec<E> {
  static constexpr const char* name = "an enumeration name";
  static std::string read(const json& v, E& out, LoadContext&, bool) {
    std::string known;
    // A value that is not a string skips the search and gets the same message listing the known
    // names.
    if (v.is_string()) {
      for (auto& [value, n] : EnumNames<E>::values) {
        // The match is exact, including upper and lower case.
        if (v.get<std::string>() == n) {
          out = value;
          return {};
        }
      }
    }
    std::vector<std::string> names;
    for (auto& [value, n] : EnumNames<E>::values) {
      known += std::string(known.empty() ? "" : ", ") + n;
      names.push_back(n);
    }
    // A close name is suggested only for a string; other values have no text to compare.
    return "expected one of " + known + ", found " + detail::describe_json(v) +
           (v.is_string() ? did_you_mean(v.get<std::string>(), names) : std::string());
  }
  static void remap(E&, const RefRemap&) {}
  static json write(E e) {
    for (auto& [value, n] : EnumNames<E>::values)
      if (value == e) return n;
    // Reached by a value that is not in the list of names, which therefore has no text to be
    // written as.
    return nullptr;
  }
  static json schema() {
    json names = json::array();
    std::string title;
    for (auto& [value, n] : EnumNames<E>::values) {
      names.push_back(n);
      // Builds titles such as "one of left | right" for the names "left" and "right".
      title += std::string(title.empty() ? "one of " : " | ") + n;
    }
    return detail::schema_of(title.c_str(), {{"enum", names}});
  }
};

// Records: plain structs whose fields are read from a JSON object.
template <class R>
class RecordBuilder {
 public:
  // One field with its type hidden: the functions know the member and its codec, so fields of
  // different types fit in one list.
  struct Entry {
    std::string name;
    std::function<std::string(R&, const json&, LoadContext&)> read;
    std::function<void(R&, const RefRemap&)> remap;
    std::function<json(const R&)> write;
    std::function<json()> schema;
  };
  template <class F>
  RecordBuilder& field(std::string name, F R::*member) {
    // The member pointer is captured by value and the record comes in at each call, so one entry
    // serves all records of the type. The `false` makes references inside a record not required,
    // unlike those that are direct fields of a component.
    entries.push_back(
        {name,
         [member](R& r, const json& v, LoadContext& ctx) { return FieldCodec<F>::read(v, r.*member, ctx, false); },
         [member](R& r, const RefRemap& m) { FieldCodec<F>::remap(r.*member, m); },
         [member](const R& r) { return FieldCodec<F>::write(r.*member); }, [] { return FieldCodec<F>::schema(); }});
    return *this;
  }
  std::vector<Entry> entries;
};

template <class R>
requires detail::is_record<R>::value struct FieldCodec<R> {
  static constexpr const char* name = "a record";
  // The layout is built on the first call and shared from then on; `describe` runs once per record
  // type.
  static const RecordBuilder<R>& layout() {
    static const RecordBuilder<R> b = [] {
      RecordBuilder<R> r;
      RecordFields<R>::describe(r);
      return r;
    }();
    return b;
  }
  static std::string read(const json& v, R& out, LoadContext& ctx, bool) {
    if (!v.is_object()) return "expected a record {...}, found " + detail::describe_json(v);
    // Goes through the keys of the JSON, not through the layout, so a field that is not mentioned
    // keeps the value `out` already had. A problem ends the loop, with the fields before it
    // already stored.
    for (auto it = v.begin(); it != v.end(); ++it) {
      const auto& entries = layout().entries;
      auto e = std::find_if(entries.begin(), entries.end(), [&](auto& x) { return x.name == it.key(); });
      if (e == entries.end()) {
        std::vector<std::string> names;
        for (auto& x : entries) names.push_back(x.name);
        return "unknown record field \"" + it.key() + "\"" + did_you_mean(it.key(), names);
      }
      // Each level puts its key in front, so a fault in a nested record reads like "limits: max:
      // expected ...".
      if (auto err = e->read(out, it.value(), ctx); !err.empty()) return it.key() + ": " + err;
    }
    return {};
  }
  static void remap(R& r, const RefRemap& m) {
    for (auto& e : layout().entries) e.remap(r, m);
  }
  static json write(const R& r) {
    json out = json::object();
    for (auto& e : layout().entries) out[e.name] = e.write(r);
    return out;
  }
  static json schema() {
    json properties = json::object();
    std::string title;
    // A fresh record supplies the defaults shown in the schema, so they follow the initialisers in
    // the struct.
    const R defaults{};
    for (auto& e : layout().entries) {
      properties[e.name] = e.schema();
      properties[e.name]["default"] = e.write(defaults);
      title += (title.empty() ? "" : ", ") + e.name;
    }
    // Forbidding additional properties matches `read`, which refuses unknown fields.
    return detail::schema_of(("record {" + title + "}").c_str(),
                             {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}});
  }
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Refers to the entry inside the type's field list, so use it in the statement that adds the
  // field, as in r.field(...).optional(), and do not keep it while more fields are added.
  class FieldHandle {
   public:
    explicit FieldHandle(FieldInfo& f) : f_(f) {}
    FieldHandle& optional() {
      f_.required = false;
      return *this;
    }

   private:
    FieldInfo& f_;
  };

  // `B` is the component type or one of its bases (fields declared on a base class).
  template <class F, class B>
  requires std::is_base_of_v<B, C> FieldHandle field(std::string name, F B::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.type_name = FieldCodec<F>::name;
    // References, and lists of them, start out required; `optional()` on the returned handle lifts
    // that.
    f.required = is_reference<F>();
    // `self` arrives with each call because `optional()` runs after this function is made; a
    // captured `required` would keep the old value.
    f.read = [member](Component& c, const json& v, LoadContext& ctx, const FieldInfo& self) {
      // Goes down from Component to C, then up to B, where the member was declared. The first cast
      // is unchecked: the component passed in must really be a C.
      return FieldCodec<F>::read(v, static_cast<B&>(static_cast<C&>(c)).*member, ctx, self.required);
    };
    f.remap = [member](Component& c, const RefRemap& m) {
      FieldCodec<F>::remap(static_cast<B&>(static_cast<C&>(c)).*member, m);
    };
    f.value = [member](const Component& c) {
      return FieldCodec<F>::write(static_cast<const B&>(static_cast<const C&>(c)).*member);
    };
    f.schema = [] { return FieldCodec<F>::schema(); };
    info_.fields.push_back(std::move(f));
    return FieldHandle(info_.fields.back());
  }

  template <class R, class B, class... A>
  requires std::is_base_of_v<B, C>
  void op(std::string name, R (B::*method)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OpInfo o;
    o.name = std::move(name);
    // Without a parameter the kind stays at OpInfo's default. Const and reference are stripped, so
    // a `const std::string&` parameter counts as text.
    if constexpr (sizeof...(A) == 1) o.arg = arg_kind<std::remove_cvref_t<A>...>();
    o.call = [method](Component& c, const Arg& a) -> json {
      B& self = static_cast<C&>(c);
      // Wraps the call with or without its argument, so the choice by result type below is written
      // only once.
      auto invoke = [&]() -> R {
        if constexpr (sizeof...(A) == 0) return (self.*method)();
        else return (self.*method)(arg_value<std::remove_cvref_t<A>...>(a));
      };
      // A routine is handed to the component to run, and the caller gets null at once rather than
      // a result.
      if constexpr (std::is_same_v<R, Routine>) self.start_routine(invoke());
      else if constexpr (std::is_void_v<R>) invoke();
      else if constexpr (std::is_arithmetic_v<R> || std::is_convertible_v<R, std::string>) return invoke();
      else {
        // Depends on R, so it fires only when an operation with an unsupported result is
        // registered.
        static_assert(std::is_void_v<R>, "operations return nothing, a routine, a bool, a number or text");
      }
      // The answer of operations that return nothing and of routines.
      return nullptr;
    };
    info_.ops.push_back(std::move(o));
  }

  // What the component relies on in the scene beyond its fields (names, tags, children), for the
  // component reference: "a \"Position\" marker's first child is the exact pose".
  void convention(std::string text) { info_.conventions.push_back(std::move(text)); }

  // Components of this type start before (negative) or after (positive) others starting together.
  void start_order(int order) { info_.start_order = order; }

  void validate(std::function<std::string(const C&)> check) {
    // Gives the check its concrete type back; the component must be a C, as for the field
    // functions.
    info_.validate = [check](const Component& c) { return check(static_cast<const C&>(c)); };
  }

 private:
  // Looks through lists to their innermost element: a list of lists of Ref<C> counts as a
  // reference. A vec3 also has a `value_type`, but that is float and ends as false. Other types
  // count when they offer `get` and `set_id`, as Ref does.
  template <class F>
  static constexpr bool is_reference() {
    if constexpr (std::is_same_v<F, Ref<GameObject>>) return true;
    else if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>)
      return is_reference<typename F::value_type>();
    else return requires(F f) {
        f.get();
        f.set_id(ObjectId{});
      };
  }
  // Must cover the same types as `arg_value` below: the kind announces which member of Arg the
  // caller has to fill, and `arg_value` reads that member.
  template <class A>
  static constexpr ArgKind arg_kind() {
    if constexpr (std::is_same_v<A, int>) return ArgKind::integer;
    else if constexpr (std::is_same_v<A, float>) return ArgKind::number;
    else if constexpr (std::is_same_v<A, bool>) return ArgKind::boolean;
    else {
      static_assert(std::is_same_v<A, std::string>, "operation arguments are int, float, bool or string");
      return ArgKind::text;
    }
  }
  template <class A>
  static A arg_value(const Arg& a) {
    if constexpr (std::is_same_v<A, int>) return a.i;
    else if constexpr (std::is_same_v<A, float>) return a.f;
    else if constexpr (std::is_same_v<A, bool>) return a.b;
    else return a.s;
  }
  TypeInfo& info_;
};

// Fills the type's registry entry, then lets `describe` add fields and operations. An inherited
// hook keeps the type void (Component::*)(), while one declared in C or a base between has another
// class in its type, which sets its bit: 1 for on_step, 2 for on_frame, 4 for on_late_frame. A
// type with the first and last gets 5. The result exists so that a static variable can be
// initialised by the call.
template <class C>
bool register_component(const char* name, const char* purpose, void (*describe)(TypeBuilder<C>&)) {
  TypeInfo& info = Registry::add(name, typeid(C));
  info.purpose = purpose;
  info.create = [] { return std::make_unique<C>(); };
  // Uses C's copy constructor, so C must be copyable. The copy gets an id of its own from Object,
  // but its Ref fields still hold the ids of the source until they are remapped.
  info.clone = [](const Component& src) -> std::unique_ptr<Component> {
    return std::make_unique<C>(static_cast<const C&>(src));
  };
  // Only types that declare a per-step or per-frame hook go on the world's call lists.
  info.hooks = (std::is_same_v<decltype(&C::on_step), void (Component::*)()> ? 0u : 1u) |
               (std::is_same_v<decltype(&C::on_frame), void (Component::*)()> ? 0u : 2u) |
               (std::is_same_v<decltype(&C::on_late_frame), void (Component::*)()> ? 0u : 4u);
  TypeBuilder<C> builder(info);
  // Runs while the entry is being registered, so it should only describe the type; no component
  // instance is involved.
  describe(builder);
  return true;
}

}  // namespace cy

// `Purpose`: one line for the component reference (docs/components.md): what the component does.
#define CY_COMPONENT(Type, Purpose)                                                     \
  static_assert(sizeof(Purpose) > 1, "a component's registration says what it is for"); \
  static void cy_describe_##Type(::cy::TypeBuilder<Type>& r);                           \
  [[maybe_unused]] static const bool cy_registered_##Type =                             \
      ::cy::register_component<Type>(#Type, Purpose, &cy_describe_##Type);              \
  static void cy_describe_##Type([[maybe_unused]] ::cy::TypeBuilder<Type>& r)
