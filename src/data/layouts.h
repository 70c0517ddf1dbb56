// The layouts of the master and town files of dat/: each file is its records one after another,
// every record the same fields, one line a field. The loaders, the content builder, the checker,
// the art tool and the test fixtures take the files' shapes from this table; content/FORMAT.md
// documents it (a test compares the two).
#pragma once

#include <span>
#include <string_view>

namespace holon {

enum class FieldKind : char { Text = 't', Integer = 'i' };

struct DatField {
  std::string_view name;  // its column in the content source
  FieldKind kind;
};

struct DatLayout {
  std::string_view file;  // its name in dat/
  std::string_view source;  // the content source it is built from
  int records;  // records 0..records - 1
  std::span<const DatField> fields;  // in file order

  constexpr int lines_per_record() const { return static_cast<int>(fields.size()); }
  constexpr int lines() const { return records * lines_per_record(); }
  // The line of a record's field.
  constexpr int line(int record, int field) const { return record * lines_per_record() + field; }
  // The index of a field, by name; a name the layout lacks does not compile.
  consteval int field(std::string_view name) const {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (fields[i].name == name) return static_cast<int>(i);
    }
    throw "no such field";
  }
};

inline constexpr int kEnemyRecords = 150;
inline constexpr int kMagicRecords = 50;
inline constexpr int kExtraRecords = 50;
inline constexpr int kItemRecords = 500;
inline constexpr int kMapRecords = 31;
inline constexpr int kInnRooms = 21;
inline constexpr int kBookRecords = 21;
inline constexpr int kShopRecords = 51;

namespace layout_fields {
constexpr FieldKind t = FieldKind::Text, i = FieldKind::Integer;
inline constexpr DatField kEnemy[] = {{"name", t}, {"hp", i},    {"exp", i},     {"gold", i},
                                      {"item", i}, {"learn", i}, {"element", i}, {"cg", t}};
inline constexpr DatField kMagic[] = {{"name", t}, {"text", t}, {"elem", t}, {"mp", i}, {"pow", i}};
inline constexpr DatField kExtra[] = {{"name", t}, {"text", t}, {"elem", t}, {"ark", i}, {"pow", i}};
inline constexpr DatField kItem[] = {{"name", t}, {"text", t}, {"kind", i}, {"value", i}};
inline constexpr DatField kMap[] = {{"name", t}, {"text", t}, {"lv", i}};
inline constexpr DatField kYado[] = {{"name", t}, {"text", t}};
inline constexpr DatField kBook[] = {{"title", t}, {"text", t}, {"need", t}};
inline constexpr DatField kDougu[] = {{"item", i}, {"price", i}};
}  // namespace layout_fields

inline constexpr DatLayout kEnemyDat{"enemy.dat", "enemy.tsv", kEnemyRecords, layout_fields::kEnemy};
inline constexpr DatLayout kMagicDat{"magic.dat", "magic.tsv", kMagicRecords, layout_fields::kMagic};
inline constexpr DatLayout kExtraDat{"extra.dat", "extra.tsv", kExtraRecords, layout_fields::kExtra};
inline constexpr DatLayout kItemDat{"item.dat", "item.tsv", kItemRecords, layout_fields::kItem};
inline constexpr DatLayout kMapDat{"map.dat", "map.tsv", kMapRecords, layout_fields::kMap};
inline constexpr DatLayout kYadoDat{"yado.dat", "yado.tsv", kInnRooms, layout_fields::kYado};
inline constexpr DatLayout kBookDat{"book.dat", "book.tsv", kBookRecords, layout_fields::kBook};
inline constexpr DatLayout kDouguDat{"dougu.dat", "dougu.tsv", kShopRecords, layout_fields::kDougu};

// Every file of the table, in the order the content builder writes them.
inline constexpr DatLayout kDatLayouts[] = {kEnemyDat, kMagicDat, kExtraDat, kItemDat,
                                            kMapDat,   kYadoDat,  kBookDat,  kDouguDat};

}  // namespace holon
