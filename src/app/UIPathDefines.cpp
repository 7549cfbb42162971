/*
 * Builds the template path of a window type from the shared prefix plus a tail. The tail comes
 * from a small table of exceptions when the type is listed there, and otherwise is the type's
 * member name.
 */
#include "app/UIPathDefines.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Windows whose template is not named after their type.
constexpr std::array<std::pair<EnumUIType, std::string_view>, 17> kOwnPaths = {{
    {EnumUIType::TestOne, "TestUIOne"},
    {EnumUIType::TestTwo, "TestUITwo"},
    {EnumUIType::LoadingbyIn, "LoadingUIByIn"},
    {EnumUIType::LoadingbyOut, "LoadingUIByOut"},
    {EnumUIType::HuaZhanbu, "HuaZhanbuUI"},
    {EnumUIType::GGqiandaoUI, "GGqiandao"},
    {EnumUIType::BuyGoldUIByDiamonds, "BuyGoldSonByDiamonds/BuyGoldUIByDiamonds"},
    {EnumUIType::SigninUI, "Signin/SigninUI"},
    {EnumUIType::ShopUI, "Shop/ShopUI"},
    {EnumUIType::NovicepacksUI, "Novicepacks/NovicepacksUI"},
    {EnumUIType::FirstPacksUI, "FirstPacks/FirstPacks"},
    {EnumUIType::BuyDiamondUI, "BuyDiamondUI/BuyDiamondUI"},
    {EnumUIType::EnSuperSale, "SuperSale/SuperSale"},
    {EnumUIType::EnBuyLives, "BuyLives/BuyLives"},
    {EnumUIType::EnConnectFacebook, "ConnectFacebook/ConnectFacebook"},
    {EnumUIType::EnFirstInvite, "FirstInvite/FirstInvite"},
    {EnumUIType::EnSendLives, "SendLives/SendLives"},
}};

}  // namespace

std::string UIPathDefines::GetPrefabPathByType(EnumUIType type) {
    const auto i = static_cast<int>(type);
    // Rejects None and other values outside the enumeration before the name lookup, so the caller
    // gets an empty path and not the bare prefix.
    if (i < 0 || i >= kEnumUITypeCount) return {};
    std::string path = UI_PREFAB;
    // The exception table is asked first and its entry replaces the member name: ShopUI gives
    // "Prefabs/UI/Shop/ShopUI", not "Prefabs/UI/ShopUI".
    for (const auto& [own, rest] : kOwnPaths)
        if (own == type) return path.append(rest);
    return path.append(EnumUITypeName(type));
}
