#pragma once

#include "catalogue/TitleCategories.h"
#include "platform/SignedInApi.h"

// A PageFetcher for a list that belongs to the signed-in user (favourites, recently watched):
// each page goes out with the stored token. Without a token nothing is sent and the list
// ends at once, empty and complete, with no error: nobody signed in has no such titles.
template <typename Item>
using SignedInPageOperation = RequestHandle (SignedInApi::*)(int, QObject *, ApiCallback<PageEnvelope<Item>>) const;

template <typename Item>
PageFetcher<Item> signedInPageFetcher(SignedInApi signedIn, SignedInPageOperation<Item> operation)
{
    return [signedIn, operation](int page, QObject *context, ApiCallback<PageEnvelope<Item>> done) {
        return (signedIn.*operation)(page, context, [done](ApiResult<PageEnvelope<Item>> result) {
            if (!result && SignedInApi::isSignedOut(result.error()))
                return done(singlePage(QList<Item>()));
            done(std::move(result));
        });
    };
}
