#include "data/database/default_catalog_seed.h"

#include "core/utils/iso_date_time.h"

#include <SQLiteCpp/Statement.h>
#include <array>

namespace DefaultCatalogSeed {
namespace {

constexpr std::array<SeedItem, 44> seedItems{{
    {"seed_001", "Démolition mur briques", "Démolition de mur en briques", 12.5, "m2", "structure"},
    {"seed_002", "Démolition cloison", "Démolition de cloison légère", 8.0, "m2", "structure"},
    {"seed_003", "Démolition dalle", "Démolition de dalle béton", 25.0, "m2", "structure"},
    {"seed_004", "Dépose carrelage", "Dépose de carrelage", 6.5, "m2", "structure"},
    {"seed_005", "Dépose menuiserie", "Dépose de menuiserie", 15.0, "unit", "structure"},
    {"seed_010", "Fouille pleine masse", "Fouille en pleine masse", 18.0, "m3", "earthworks"},
    {"seed_011", "Fouille en rigole", "Fouille en rigole", 22.0, "m3", "earthworks"},
    {"seed_012", "Remblai compacté", "Remblai compacté", 14.0, "m3", "earthworks"},
    {"seed_013", "Béton de propreté", "Béton de propreté (e=5cm)", 35.0, "m2", "earthworks"},
    {"seed_014", "Semelle filante BA", "Semelle filante en BA", 85.0, "ml", "earthworks"},
    {"seed_015", "Semelle isolée BA", "Semelle isolée en BA", 95.0, "unit", "earthworks"},
    {"seed_020", "BA Poteaux", "Béton armé pour poteaux", 120.0, "m3", "structure"},
    {"seed_021", "BA Poutres", "Béton armé pour poutres", 115.0, "m3", "structure"},
    {"seed_022", "Dalle pleine BA", "Dalle pleine en BA (e=15cm)", 55.0, "m2", "structure"},
    {"seed_023", "Chaînage horizontal", "Chaînage horizontal en BA", 45.0, "ml", "structure"},
    {"seed_024", "Chaînage vertical", "Chaînage vertical en BA", 42.0, "ml", "structure"},
    {"seed_025", "Escalier BA", "Escalier en BA", 150.0, "m3", "structure"},
    {"seed_030", "Briques pleines 15cm", "Mur en briques pleines (e=15cm)", 28.0, "m2", "masonry"},
    {"seed_031", "Briques creuses 20cm", "Mur en briques creuses (e=20cm)", 24.0, "m2", "masonry"},
    {"seed_032", "Parpaings 20cm", "Mur en parpaings (e=20cm)", 22.0, "m2", "masonry"},
    {"seed_033", "Cloison briques 10cm", "Cloison en briques (e=10cm)", 18.0, "m2", "masonry"},
    {"seed_040", "Charpente bois", "Charpente bois", 45.0, "m2", "roofing"},
    {"seed_041", "Tôle ondulée", "Couverture en tôle ondulée", 20.0, "m2", "roofing"},
    {"seed_042", "Tuiles", "Couverture en tuiles", 35.0, "m2", "roofing"},
    {"seed_043", "Faux plafond PVC", "Faux plafond en PVC", 18.0, "m2", "roofing"},
    {"seed_050", "Enduit intérieur", "Enduit ciment intérieur", 10.0, "m2", "finishing"},
    {"seed_051", "Enduit extérieur", "Enduit ciment extérieur", 12.0, "m2", "finishing"},
    {"seed_052", "Carrelage sol", "Carrelage sol (pose comprise)", 30.0, "m2", "finishing"},
    {"seed_053", "Faïence murale", "Faïence murale (pose comprise)", 28.0, "m2", "finishing"},
    {"seed_054", "Peinture intérieure", "Peinture intérieure (2 couches)", 8.0, "m2", "finishing"},
    {"seed_055", "Peinture extérieure", "Peinture extérieure (2 couches)", 10.0, "m2", "finishing"},
    {"seed_060", "Porte intérieure bois", "Porte intérieure en bois", 120.0, "unit", "joinery"},
    {"seed_061", "Porte extérieure métal", "Porte extérieure métallique", 250.0, "unit", "joinery"},
    {"seed_062", "Fenêtre alu coulissante", "Fenêtre aluminium coulissante", 180.0, "unit",
     "joinery"},
    {"seed_063", "Baie vitrée alu", "Baie vitrée aluminium", 350.0, "unit", "joinery"},
    {"seed_070", "Point d'eau", "Point d'eau (fourniture + pose)", 65.0, "unit", "plumbing"},
    {"seed_071", "Évacuation PVC Ø100", "Évacuation PVC Ø100", 12.0, "ml", "plumbing"},
    {"seed_072", "Fosse septique", "Fosse septique (tout compris)", 800.0, "forfait", "plumbing"},
    {"seed_073", "WC complet", "WC complet (fourniture + pose)", 180.0, "unit", "plumbing"},
    {"seed_074", "Lavabo complet", "Lavabo complet (fourniture + pose)", 120.0, "unit", "plumbing"},
    {"seed_080", "Point lumineux", "Point lumineux", 35.0, "unit", "electrical"},
    {"seed_081", "Prise de courant", "Prise de courant", 25.0, "unit", "electrical"},
    {"seed_082", "Tableau électrique", "Tableau électrique", 250.0, "unit", "electrical"},
    {"seed_083", "Mise à la terre", "Mise à la terre", 150.0, "forfait", "electrical"},
}};

} // namespace

std::span<const SeedItem> items() {
    return seedItems;
}

void seed(SQLite::Database& db, const QDateTime& now) {
    const std::string stamp = toIsoText(now).toStdString();
    SQLite::Statement catalog(db, "INSERT OR IGNORE INTO item_catalogs (catalog_id, catalog_name, "
                                  "catalog_description, is_preloaded, created_at, updated_at) "
                                  "VALUES (?, ?, ?, 1, ?, ?)");
    catalog.bind(1, catalogId);
    catalog.bind(2, "Catalogue Standard BTP");
    catalog.bind(3, "Catalogue par défaut avec les articles courants de construction.");
    catalog.bind(4, stamp);
    catalog.bind(5, stamp);
    catalog.exec();

    SQLite::Statement item(db, "INSERT OR IGNORE INTO price_list_items (item_id, catalog_id, "
                               "item_name, description, unit_price, unit_type, item_category) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (const SeedItem& seedItem : seedItems) {
        item.bind(1, seedItem.itemId);
        item.bind(2, catalogId);
        item.bind(3, seedItem.itemName);
        item.bind(4, seedItem.description);
        item.bind(5, seedItem.unitPrice);
        item.bind(6, seedItem.unitType);
        item.bind(7, seedItem.itemCategory);
        item.exec();
        item.reset();
    }
}

} // namespace DefaultCatalogSeed
