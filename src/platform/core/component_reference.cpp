/*
 * Walks the component registry and turns each type's purpose, fields, operations and conventions
 * into plain text, a Markdown page or a JSON Schema. Defaults come from a component created on the
 * spot, so they follow the code. The text and Markdown writers share the same rows and operation
 * signatures. The schema is built bottom up: shared settings first, then two definitions for each
 * type, then the component, object and scene rules that refer to them by name.
 */
#include "platform/core/component_reference.hpp"

#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"

namespace cy {
namespace {

struct FieldRow {
  std::string name, kind, default_text;
  bool required;
};

// The fields of `type` with the values a fresh component has.
std::vector<FieldRow> field_rows(const TypeInfo& type) {
  // The defaults are read from a component that has no owner, so creating one and reading its
  // fields must work outside a scene.
  const std::unique_ptr<Component> fresh = type.create();
  std::vector<FieldRow> rows;
  for (const FieldInfo& f : type.fields) {
    const json value = f.value(*fresh);
    // The kind is the "title" of the field's schema; a schema without a text title makes get
    // throw. Defaults are dumped as JSON, so a text default appears with its quotes and a null one
    // as "none".
    rows.push_back(
        {f.name, f.schema()["title"].get<std::string>(), value.is_null() ? "none" : value.dump(), f.required});
  }
  return rows;
}

std::string op_signature(const OpInfo& op) {
  switch (op.arg) {
    case ArgKind::none:
      return op.name + "()";
    case ArgKind::integer:
      return op.name + "(int)";
    case ArgKind::number:
      return op.name + "(float)";
    case ArgKind::text:
      return op.name + "(text)";
    case ArgKind::boolean:
      return op.name + "(bool)";
  }
  // Reached for a value that no case names; the bare name without parentheses is the fallback.
  return op.name;
}

// Markdown table cells hold no bar and no line break.
std::string cell(std::string text) {
  std::string out;
  for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

// Written by hand, unlike the component sections, so a key added to or removed from
// scene_file_schema has to be changed here as well.
const char* kObjectKeys =
    "An object entry: `name` (text, required unless it instances a prefab), `tag` (text), `active` (bool), "
    "`position` and `rotation` (vec3, rotation in degrees), `scale` (float or vec3), `components` (list), "
    "`children` (list of objects), `prefab` (a name under assets/prefabs/, without .json), `overrides` "
    "({\"child/path\": {settings or \"ComponentType\": {fields}}}) and `keep` (bool, top objects only: kept "
    "across scene loads). A component entry is {\"type\": name, \"enabled\": bool, fields...}; a field left out "
    "keeps its default. A scene file is {\"objects\": [...]}; a prefab file is one object entry. Either may "
    "name its schema with \"$schema\". A \"//\" key holds a comment in a scene, an object, a component or "
    "an override entry.";

// The schema's closed objects reject undeclared keys, so each place that allows a "//" comment has
// to list it with this entry.
const json kComment = {{"type", "string"}, {"description", "a comment; the game passes over it"}};

}  // namespace

std::string component_reference_text() {
  std::string out;
  for (const TypeInfo* type : Registry::all()) {
    out += type->name + ": " + type->purpose + "\n";
    for (const FieldRow& row : field_rows(*type))
      out += "  field " + row.name + ": " + row.kind + (row.required ? ", required" : ", default " + row.default_text) +
             "\n";
    for (const OpInfo& op : type->ops) out += "  operation " + op_signature(op) + "\n";
    for (const std::string& c : type->conventions) out += "  relies on: " + c + "\n";
  }
  return out;
}

std::string component_reference_markdown() {
  std::string out =
      "# Components\n\n"
      "Generated from the component registry by `scripts/gen-reference` (`craneyard --list-components` prints "
      "the same as text); a test fails when this file is out of date. The JSON Schema "
      "`assets/schema/scene.schema.json` is generated beside it.\n\n" +
      std::string(kObjectKeys) +
      "\n\nFields marked *required* are references the scene must set; every other field may be left out. "
      "Operations are what events (`onClick`, `onElapsed`...), input scripts (`call`) and delayed calls name.\n\n";
  for (const TypeInfo* type : Registry::all()) {
    std::string anchor = type->name;  // headings' anchors are lower case
    // The cast matters: tolower is undefined for negative values, which a plain char may hold. A
    // type named FooBar gets the anchor "foobar".
    for (char& c : anchor) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out += "[" + type->name + "](#" + anchor + ") ";
  }
  out += "\n";
  for (const TypeInfo* type : Registry::all()) {
    out += "\n## " + type->name + "\n\n" + type->purpose + "\n";
    const std::vector<FieldRow> rows = field_rows(*type);
    // A type without fields gets no table, rather than a header with no rows.
    if (!rows.empty()) {
      out += "\n| field | kind | default |\n|---|---|---|\n";
      for (const FieldRow& row : rows)
        out += "| `" + row.name + "` | " + cell(row.kind) + " | " +
               (row.required ? std::string("*required*") : "`" + cell(row.default_text) + "`") + " |\n";
    }
    if (!type->ops.empty()) {
      out += "\nOperations:";
      for (const OpInfo& op : type->ops) out += " `" + op_signature(op) + "`";
      out += "\n";
    }
    if (!type->conventions.empty()) {
      out += "\nRelies on:\n";
      for (const std::string& c : type->conventions) out += "- " + c + "\n";
    }
  }
  return out;
}

json scene_file_schema() {
  const json vec3 = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};
  // The keys that object entries and override entries have in common. Both start from a copy, so a
  // key added here is allowed in both. A scale matches exactly one branch of its oneOf, being
  // either a number or an array.
  json settings = {{"//", kComment},
                   {"name", {{"type", "string"}}},
                   {"tag", {{"type", "string"}}},
                   {"active", {{"type", "boolean"}}},
                   {"position", vec3},
                   {"rotation", vec3},
                   {"scale", {{"oneOf", {{{"type", "number"}}, vec3}}}}};
  json defs = json::object();
  json type_names = json::array();
  json by_type = json::array();
  // Copied before the object-only keys are added, so an override cannot carry `children`, `prefab`
  // or `keep`. The loop below adds one key for each component type.
  json override_properties = settings;
  override_properties["components"] = {{"$ref", "#/definitions/components"}};
  for (const TypeInfo* type : Registry::all()) {
    const std::unique_ptr<Component> fresh = type->create();
    json properties = {{"enabled", {{"type", "boolean"}}}, {"//", kComment}};
    json required = json::array({"type"});
    for (const FieldInfo& f : type->fields) {
      json field = f.schema();
      // An optional field publishes its default for editors to show; a required one has none and
      // goes into the type's required list instead.
      if (!f.required) field["default"] = f.value(*fresh);
      else required.push_back(f.name);
      properties[f.name] = field;
    }
    // In an override every field is optional and the type is the key.
    defs["fields:" + type->name] = {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
    // Added after the "fields:" definition took its copy of the properties. Moved above it, this
    // line would let an override entry hold a `type` key too.
    properties["type"] = {{"const", type->name}};
    defs[type->name] = {{"description", type->purpose},
                        {"type", "object"},
                        {"properties", properties},
                        {"required", required},
                        {"additionalProperties", false}};
    type_names.push_back(type->name);
    // Picks the definition by the entry's type. An `if` on properties also holds when `type` is
    // absent, but the component definition requires `type`, so such an entry fails in either case.
    by_type.push_back({{"if", {{"properties", {{"type", {{"const", type->name}}}}}}},
                       {"then", {{"$ref", "#/definitions/" + type->name}}}});
    override_properties[type->name] = {{"$ref", "#/definitions/fields:" + type->name}};
  }
  // The enum is what rejects a misspelt type: it matches no `if` in the list, so without the enum
  // it would pass with whatever fields it has.
  defs["component"] = {{"type", "object"},
                       {"properties", {{"type", {{"enum", type_names}}}}},
                       {"required", {"type"}},
                       {"allOf", by_type}};
  defs["components"] = {{"type", "array"}, {"items", {{"$ref", "#/definitions/component"}}}};
  json object_properties = settings;
  // Allowed on object entries because a prefab file is itself one, and its top level may name the
  // schema.
  object_properties["$schema"] = {{"type", "string"}};
  object_properties["components"] = {{"$ref", "#/definitions/components"}};
  // Children refer back to the object definition by name, which lets the schema describe a tree of
  // any depth.
  object_properties["children"] = {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}};
  object_properties["prefab"] = {{"type", "string"}, {"description", "a prefab under assets/prefabs/, without .json"}};
  object_properties["keep"] = {{"type", "boolean"}};
  // The keys are child paths, which cannot be listed beforehand, so the rule for their values sits
  // under additionalProperties. Each value is closed again and accepts just the settings,
  // `components` and type names.
  object_properties["overrides"] = {
      {"type", "object"},
      {"additionalProperties",
       {{"type", "object"}, {"properties", override_properties}, {"additionalProperties", false}}}};
  defs["object"] = {{"type", "object"}, {"properties", object_properties}, {"additionalProperties", false}};
  const json scene = {{"type", "object"},
                      {"properties",
                       {{"$schema", {{"type", "string"}}},
                        {"//", kComment},
                        {"name", {{"type", "string"}}},
                        {"objects", {{"type", "array"}, {"items", {{"$ref", "#/definitions/object"}}}}}}},
                      {"additionalProperties", false}};
  // The presence of `objects` decides which rules apply: {"objects": []} is checked as a scene,
  // {"name": "Box"} as an object entry. A scene file that lacks `objects` is therefore reported
  // against the object rules.
  return {{"$schema", "http://json-schema.org/draft-07/schema#"},
          {"title", "Crane Yard scene or prefab"},
          {"description", "A scene file holds {\"objects\": [...]}; a prefab file is one object entry."},
          {"if", {{"required", {"objects"}}}},
          {"then", scene},
          {"else", {{"$ref", "#/definitions/object"}}},
          {"definitions", defs}};
}

}  // namespace cy
