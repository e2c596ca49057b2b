/*
 * Turns a store identifier into an ordered list of ad implementations. A build call keeps the view
 * and the container in members, clears the working list and runs one step, which appends to that
 * list; the caller receives a copy of it. The steps sit in a table keyed by store, so a store
 * without an entry yields an empty list.
 */
#include "ads/AdsImplementationsSetBuilder.h"

#include "ads/AdsImplementations.h"
#include "ads/adapters/backfill/BackFillImplementation.h"
#include "crosspromo/CrossPromoAdsView.h"
#include "framework/TargetStore.h"

namespace VantaSubmodules::VantaCommon::AdsService {

using Config::StoreId;

AdsImplementationsSetBuilder::ImplList AdsImplementationsSetBuilder::Build(
    CrossPromo::CrossPromoAdsView* view, engine::di::Container* container) {
    return Build(view, container, Config::TargetStore::StoreId);
}

AdsImplementationsSetBuilder::ImplList AdsImplementationsSetBuilder::Build(
    CrossPromo::CrossPromoAdsView* view, engine::di::Container* container, StoreId storeId) {
    _diContainer = container;
    _crossPromoAdsView = view;
    _implementations.clear();
    // The table is filled on first use. Its entries capture this, so they act on the object that
    // filled it and must not be run from a copy of the builder.
    if (_storeBuilder.empty()) FillStoreBuilder();
    if (auto it = _storeBuilder.find(storeId); it != _storeBuilder.end()) it->second();
    return _implementations;
}

AdsImplementationsSetBuilder::ImplList AdsImplementationsSetBuilder::BuildForDevelopment(
    CrossPromo::CrossPromoAdsView* view, engine::di::Container* container) {
    _diContainer = container;
    _crossPromoAdsView = view;
    _implementations.clear();
    Development();
    return _implementations;
}

void AdsImplementationsSetBuilder::FillStoreBuilder() {
    _storeBuilder[StoreId::STORE_GOOGLEPLAY] = [this] { GooglePlay(); };
    for (StoreId store : {StoreId::STORE_APPSTORE, StoreId::STORE_AMAZON, StoreId::STORE_HUAWEI,
                          StoreId::STORE_YANDEX, StoreId::STORE_CRAZY, StoreId::STORE_PIX,
                          StoreId::STORE_DISTRIBUTION})
        _storeBuilder[store] = [this] { NoImplementations(); };
}

void AdsImplementationsSetBuilder::GooglePlay() {
    // The loop keeps the temporary vector alive, so its pointers can be moved out instead of
    // copied.
    for (auto& impl : AdsImplementations::Create(_diContainer))
        _implementations.push_back(std::move(impl));
    _implementations.push_back(CreateBackFillImplementation(_crossPromoAdsView.Get()));
}

void AdsImplementationsSetBuilder::NoImplementations() {}

void AdsImplementationsSetBuilder::Development() {
    _implementations.push_back(CreateBackFillImplementation(_crossPromoAdsView.Get()));
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
