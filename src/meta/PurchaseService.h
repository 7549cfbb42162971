#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

// A real-money product: a row of "ChinaPay" (bundles) or "PayGold" (gold).
struct Product {
    std::string id;     // table + ":" + row
    std::string table;  // "ChinaPay" or "PayGold"
    std::string row;
    std::string title, detail, price, icon;
    int priceCents = 0;
};

// The platform's store for real money. A phone build plugs in the real one;
// the desktop has none and says so, unless purchases are sandboxed for testing.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Whether products can be bought on this platform.
    virtual bool Available() const = 0;
    virtual std::vector<Product> ListProducts() const;
    // Starts buying a product; the platform reports back through Complete.
    // `shownAt` is where the reward display plays.
    virtual void Buy(const std::string& productId, eng::Node* shownAt) = 0;

    // The platform says the order went through: the product's contents are
    // granted through the reward grant, once per order. The order is recorded
    // in the same store write as the goods, so a crash loses neither and a
    // repeated report grants nothing twice. False for an unknown product or an
    // order already granted.
    static bool Complete(const std::string& productId, const std::string& orderId, eng::Node* shownAt);
    // The reward kinds and amounts a product grants.
    static std::vector<std::pair<int, int>> Contents(const Product& product);
    static std::optional<Product> Find(const std::string& productId);

    static PurchaseService& Get();
    static void Set(std::unique_ptr<PurchaseService> service);
};

// The desktop: no store to talk to. With the sandbox on, a confirmation panel
// stands in for the platform's payment sheet.
class DesktopPurchaseService : public PurchaseService {
public:
    explicit DesktopPurchaseService(bool sandbox) : sandbox_(sandbox) {}
    bool Available() const override { return sandbox_; }
    void Buy(const std::string& productId, eng::Node* shownAt) override;

    // The product the confirmation panel offers.
    static inline std::string pendingProduct;

private:
    bool sandbox_;
};
