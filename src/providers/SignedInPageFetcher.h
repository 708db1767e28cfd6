#pragma once

#include "platform/TokenRunner.h"
#include "providers/TitleCategories.h"

class ApiService;

// A PageFetcher for a list that belongs to the signed-in user (favourites, recently watched):
// each page goes out with the stored token. Without a token nothing is sent and the list
// ends at once, empty and complete, with no error: nobody signed in has no such titles.
template <typename Item>
using SignedInPageOperation
    = RequestHandle (ApiService::*)(const QString &, int, QObject *, ApiCallback<PageEnvelope<Item>>);

template <typename Item>
PageFetcher<Item> signedInPageFetcher(ApiService &api, TokenStore &tokens, SignedInPageOperation<Item> operation)
{
    return [&api, &tokens, operation](int page, QObject *context, ApiCallback<PageEnvelope<Item>> done) {
        return TokenRunner(tokens).run(
            context,
            [&api, operation, page, context, done](
                const QString &authorization) { return (api.*operation)(authorization, page, context, done); },
            [done](const ApiError &) { done(singlePage(QList<Item>())); });
    };
}
