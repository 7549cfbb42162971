/*
 * Builds the list of real-money products from two config tables and turns a paid order into goods.
 * ListProducts makes a Product per named row, Find searches that list by id, and Contents reads
 * from the product's row what it grants. Complete ties them together: it looks the product up,
 * turns down an order that has its record, then saves its marks and passes the contents to
 * ChinaPay. One service object, reached through Get and exchanged through Set, stands behind the
 * lookups.
 */
#include "meta/PurchaseService.h"

#include <cstdio>

#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"

namespace {

using DM = DataManager;

// Built on the first call, with the sandbox off. Returning the unique_ptr by reference lets Set
// swap the object, which destroys the old one, so a reference kept from Get does not outlive a
// Set.
std::unique_ptr<PurchaseService>& Service() {
    static std::unique_ptr<PurchaseService> service = std::make_unique<DesktopPurchaseService>(false);
    return service;
}

// Two digits for the cents keep the zero: 605 gives "$6.05", 1999 gives "$19.99".
std::string Price(int cents) {
    char text[24];
    std::snprintf(text, sizeof text, "$%d.%02d", cents / 100, cents % 100);
    return text;
}

std::string Describe(const std::vector<std::pair<int, int>>& contents) {
    std::string text;
    for (const auto& [kind, n] : contents) {
        if (!text.empty()) text += ", ";
        text += GameUI::Caption("RewardKind" + std::to_string(kind), std::to_string(n));
    }
    return text;
}

}  // namespace

PurchaseService& PurchaseService::Get() { return *Service(); }

void PurchaseService::Set(std::unique_ptr<PurchaseService> service) {
    if (service) Service() = std::move(service);
}

std::vector<Product> PurchaseService::ListProducts() const {
    std::vector<Product> products;
    const DataManager& dm = DataManager::Instance();
    for (const std::string& row : dm.dDataChinaPay.keys) {
        if (row.empty()) continue;
        Product p;
        p.id = "ChinaPay:" + row;
        p.table = "ChinaPay";
        p.row = row;
        p.title = Cell(dm.dDataChinaPay, row, "desc");
        p.priceCents = CellInt(dm.dDataChinaPay, row, "iMoney");
        p.icon = "Img/mapicon/gift_3";
        products.push_back(p);
    }
    for (const std::string& row : dm.dDataPayGold.keys) {
        if (row.empty()) continue;
        Product p;
        p.id = "PayGold:" + row;
        p.table = "PayGold";
        p.row = row;
        p.title = GameUI::Caption("RewardKind3", Cell(dm.dDataPayGold, row, "iGold"));
        p.priceCents = CellInt(dm.dDataPayGold, row, "iMoney");
        p.icon = ChinaPay::IconOf(3);
        products.push_back(p);
    }
    // Runs once table, row and priceCents are filled, since Contents picks its config table and
    // row from them.
    for (Product& p : products) {
        p.price = Price(p.priceCents);
        // A gold pack's title says it all; a bundle lists what it holds.
        if (p.table == "ChinaPay") p.detail = Describe(Contents(p));
    }
    return products;
}

std::optional<Product> PurchaseService::Find(const std::string& productId) {
    // The whole list is rebuilt for each lookup, and the match is returned as a copy because the
    // list dies with this call.
    for (const Product& p : Get().ListProducts())
        if (p.id == productId) return p;
    return std::nullopt;
}

std::vector<std::pair<int, int>> PurchaseService::Contents(const Product& product) {
    const DataManager& dm = DataManager::Instance();
    std::vector<std::pair<int, int>> out;
    // Amounts of zero or less are dropped, so an unused column adds nothing to the grant or to the
    // detail text.
    auto add = [&](int kind, int n) {
        if (n > 0) out.emplace_back(kind, n);
    };
    if (product.table == "PayGold") {
        add(3, CellInt(dm.dDataPayGold, product.row, "iGold"));
        return out;
    }
    const ConfigTable& t = dm.dDataChinaPay;
    add(3, CellInt(t, product.row, "igold"));
    add(2, CellInt(t, product.row, "igb"));
    add(1, CellInt(t, product.row, "inumber"));
    // The columns count from 1 and KindOfBooster from 0: "skill1" goes with KindOfBooster(0),
    // "skill7" with KindOfBooster(6).
    for (int k = 1; k <= 7; ++k) add(ChinaPay::KindOfBooster(k - 1), CellInt(t, product.row, "skill" + std::to_string(k)));
    add(10, CellInt(t, product.row, "iLoveInfinite"));
    add(11, CellInt(t, product.row, "iLoveInfinite05"));
    return out;
}

bool PurchaseService::Complete(const std::string& productId, const std::string& orderId, eng::Node* shownAt) {
    const std::optional<Product> product = Find(productId);
    const std::string record = "PAY_ORDER_" + orderId;
    // These tests come before the first save, so a refused report leaves the store as it was.
    if (!product || orderId.empty() || DM::GetUserDataI(record) != 0) return false;
    // The order's record and its goods reach the store in the same write.
    DM::SaveUserDate(record, 1);
    DM::SaveUserDate("PAY" + productId, DM::GetUserDataI("PAY" + productId) + 1);
    DM::SaveUserDate("First_Pay", 1);
    for (const auto& [kind, n] : Contents(*product))
        ChinaPay::addRewardAll(kind, n, shownAt, shownAt != nullptr, "pay", productId, orderId);
    return true;
}

void DesktopPurchaseService::Buy(const std::string& productId, eng::Node* /*shownAt*/) {
    if (!sandbox_) return;
    // Set before the panel opens, so the panel finds its product from the start.
    pendingProduct = productId;
    PayManager::Instance().OpenPay = true;
    UI::Instance().OpenPanel(UIPanelType::PayMaskPanel);
}
