/*
 * Copies the three page addresses out of the settings once, at construction; without an
 * application context they stay empty strings.
 */
#include "links/SocialMediaLinks.h"

#include "base/AppContext.h"
#include "config/DeploymentSettings.h"

SocialMediaLinks::SocialMediaLinks(QObject *parent)
    : QObject(parent)
{
    if (AppContext::exists()) {
        const DeploymentSettings &settings = AppContext::instance().settings();
        m_facebook = settings.facebookUrl.toString();
        m_tiktok = settings.tiktokUrl.toString();
        m_telegram = settings.telegramUrl.toString();
    }
}
