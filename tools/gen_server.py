#!/usr/bin/env python3
"""Writes the local game server's data under resources/server/: the starting record of a new player
(start.json), the rules of the economy the server enforces (economy.json) and the fixed answers of the
requests whose reply is configuration rather than player state (replies.json). server.json (address, port,
bounds) is written by hand. Rerun after changing a rule here; the JSON files are what the server reads.

The equipment, shop, star-box and wheel tables of the game itself (resources/config/) are read by the server
directly, so prices and upgrade costs agree with what the game shows.

Usage: tools/gen_server.py [resources folder]
"""
import json
import os
import sys

if len(sys.argv) > 1 and (sys.argv[1].startswith("-") or not os.path.isdir(sys.argv[1])):
    sys.exit(__doc__.strip())  # an option or a missing folder is no resources folder to write into
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources")
OUT = os.path.join(ROOT, "server")
COIN, CASH = 800, 900  # reward ids of the game's reward lists


def write(name, content):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(content, f, indent=1, ensure_ascii=False)
        f.write("\n")


def reward(item, count):
    return {"item_id": item, "count": count}


# ---- The starting record.

LADDER_NAMES = ["Beginner", "JuniorArcher", "IntermediateArcher", "SeniorArcher", "ProfessionalArcher",
                "ExpertArcher", "TopArcher"]


def ladder_rules():
    return [{"ladder_level": i, "income_add": 5 * i, "frame_id": i + 1 if i else 0, "head_id": 16 + i,
             "frame_ids": list(range(2, i + 2)), "rise": 10 + 10 * i, "drop": 0 if i == 0 else 5 * i}
            for i in range(len(LADDER_NAMES))]


START = {
    "coin": 2000,
    "cash": 60,
    # level ids (category followed by two level digits); all three are equipped
    "items": [10101, 20101, 30101],
    "progress": "1!1,0",
    "userTag": "A",  # "B" would pick the "New" table variant
    "sex": "1",  # the archer body the game loads ("0" or "1"), the one the tutorial shows
    "namePrefix": "Guest",
    "headId": 1,
    "frameId": 1,
    "country": "US",  # when the login names none
    "freeCountryChanges": 1,
    "welcomeMail": ["welcome"],
    # members of the login reply that are the server's switches for this player, not state
    "login": {
        "box": False, "inbox": False, "facebook_reward": False, "special_gift": False, "wheel_ad": True,
        "map_ad": True, "auto_jump_bonus": True, "immediate_jump_shop": False, "rate": True,
        "share_reward_receive": False, "popup": True, "popup_normal": True, "popup_theme": True,
        "double_reward": True, "special_time": 0, "day_active": False,
        "day_active_chest": {"cost": 0, "coin": "0", "total": "0", "item_id": ""},
        "debug": "true",  # the local server is a developer's: the game keeps its log on
        "normal_deeplink": "http://127.0.0.1/deeplink.php?appname=varnholt&code=share&channel=app&shareType=normal",
        "result_deeplink": "http://127.0.0.1/deeplink.php?appname=varnholt&code=share&channel=app&shareType=win",
        # A new player has no last week's ladder reward waiting (1: claimed).
        "local_push": True, "test_percent": 0, "ladder_current": 0, "ladder_receive_status": 1,
        "ladder_rule": ladder_rules(), "arena_lock_status": False, "rank_show_status": True,
        "bonus_show_status": True, "ar_show_status": False, "asymmetric": False,
    },
}

# ---- The economy.

ARENA_NAMES = ["Forest", "Lake", "Desert", "Canyon", "Castle", "Temple", "Glacier", "Volcano", "Sky", "Olympus"]


def arenas():
    rows = []
    for i, name in enumerate(ARENA_NAMES):
        fee = [0, 100, 300, 800, 2000, 5000, 10000, 20000, 50000, 100000][i]
        rows.append({"id": i + 1, "name": name, "fee": fee, "price": fee * 2 if fee else 50, "count": 10 + 5 * i,
                     "cards": [3 + 2 * i, 1 + i], "is_unlock": i == 0,
                     # The rule is a term of the translation table, a format text of the career level to finish.
                     "unlock_rule": ["Complete level in Single mode", str(5 * i)] if i else [],
                     "unlock_process": [0, 5 * i] if i else [],
                     # Arena 1 offers its free join by video (it has no cool-down); the others none.
                     "ad_cd": 0 if i == 0 else -100, "useEditorLevel": "", "boxQuality": min(i + 1, 10), "winCups": 30,
                     "unlockLevel": 5 * i, "shotSpread": round(0.9 - 0.07 * i, 2)})
    return rows


def hunting_arenas():
    return [{"id": i + 1, "name": "hunt_%d" % (i + 1), "fee": fee, "price": fee * 2, "count": 8 + 4 * i,
             "cards": [4 + 2 * i, 1 + i], "is_unlock": i == 0, "unlock_rule": [], "unlock_process": [],
             "ad_cd": -100, "useEditorLevel": str(i), "unlockLevel": 10 * i, "time": 60 + 15 * i,
             "windChangeRate": 15.0, "windSpeed": [0.0, 2.0 + i], "aiShootTime": "2,4", "winRate": 40 + 8 * i,
             "angle": 60.0}
            for i, fee in enumerate([200, 1000, 5000, 20000])]


def asymmetric():
    boxes = [{"id": 11 + i, "cash": 0, "coin": str(200 * (i + 1)), "total": 4 + 2 * i, "quality": 11 + i,
              "common": 3 + i, "rare": i, "legend": 1 if i > 4 else 0} for i in range(9)]
    matches = [{"id": i + 1, "scene_id": i % 4, "bet_coin": 300 * (i + 1), "box_id": 11 + i} for i in range(9)]
    return boxes, matches


def box_qualities():
    """Match boxes by quality: coins, cards and unlock time. 1-10 normal matches, 11-19 recorded opponents."""
    table = {}
    for q in range(1, 20):
        step = q if q <= 10 else q - 10
        table[str(q)] = {"coin": [40 * step, 80 * step], "cards": 3 + 2 * step, "rareCards": step // 3,
                         "cash": step // 4, "unlockSeconds": 900 * step}
    return table


def wheel(cells, specials):
    return {"lists": cells, "special_list": specials}


LUCKY_CELLS = [reward(COIN, 200), reward(10102, 3), reward(COIN, 500), reward(CASH, 5), reward(20102, 3),
               reward(COIN, 1000), reward(30102, 3), reward(CASH, 10), reward(COIN, 2000), reward(10202, 2)]
SUPER_CELLS = [reward(COIN, 5000), reward(11201, 3), reward(CASH, 30), reward(21201, 3), reward(COIN, 10000),
               reward(31201, 3), reward(CASH, 60), reward(11501, 2), reward(COIN, 20000), reward(CASH, 100)]

ECONOMY = {
    "levels": 240,
    "maxStars": 3,
    "daily": {"rewards": [reward(COIN, 300), reward(COIN, 500), reward(CASH, 5), reward(COIN, 800),
                          reward(10102, 5), reward(COIN, 1500), reward(CASH, 20)],
              "doubleFactor": 2},
    "freeCoin": {"coin": 300, "cooldownSeconds": 4 * 3600,
                 "multipliers": [{"range": [0, 5000], "multiple": 1}, {"range": [5000], "multiple": 2}]},
    # The store's remove-ads product (bought once, grants nothing) and the first purchase of each cash pack,
    # which grants twice its cash.
    # The store offers, listed in this order: each runs in rounds of "hours" per player and sells up to
    # "limite" packs a round (the products are in resources/config/*_purchase.json).
    "storeOffers": [
        {"purchase_id": "offer-festival", "item_id": 126, "coin": 500, "cash": 50, "price": "4.99",
         "discount": "50", "frame": 4, "hours": 168,
         "identifier": "varnholt.verararo.free.game.android.pack.festival.499", "limite": 1},
        {"purchase_id": "offer-special", "item_id": 319, "coin": 1000, "cash": 100, "price": "9.99",
         "discount": "60", "frame": 2, "hours": 48,
         "identifier": "varnholt.verararo.free.game.android.pack.special.999", "limite": 3},
        {"purchase_id": "offer-value", "item_id": 219, "coin": 2000, "cash": 200, "price": "19.99",
         "discount": "0", "frame": 0, "hours": 72,
         "identifier": "varnholt.verararo.free.game.android.pack.value.1999", "limite": 1},
    ],
    # The one-item offers after lost online matches, taken in turn by the player's losses; a lose gift is
    # sold only to a player it was offered to (the products are in resources/config/*_purchase.json).
    "loseGifts": [
        {"item_id": 118, "price": "0.99", "original_price": "1.99", "discount": "50", "frame": 1,
         "identifier": "varnholt.verararo.free.game.android.offer.bow.099"},
        {"item_id": 214, "price": "1.99", "original_price": "3.99", "discount": "50", "frame": 2,
         "identifier": "varnholt.verararo.free.game.android.offer.arrow.199"},
        {"item_id": 314, "price": "4.99", "original_price": "9.99", "discount": "50", "frame": 3,
         "identifier": "varnholt.verararo.free.game.android.offer.sight.499"},
    ],
    "cashShop": {"removeAds": "varnholt.verararo.free.game.android.ads.199", "doubleFirst": True},
    "video": {"perDay": 20, "coinMax": 3000, "cash": 5, "luckyCash": 10, "slotCutSeconds": 1800,
              "boxTarget": 5, "box": {"coin": 500, "cash": 5, "item_id": 10102, "cards": 5, "quality": 3},
              "tiers": [{"range": [0, 2000], "reward_span": 200, "single_win_span": 100, "match_end_span": 150},
                        {"range": [2000, 20000], "reward_span": 500, "single_win_span": 250, "match_end_span": 400},
                        {"range": [20000, 2000000000], "reward_span": 1500, "single_win_span": 800,
                         "match_end_span": 1200}]},
    "share": {"perDay": 1},  # cash: the login reply's share_reward
    "shareCash": 5,
    "wheel": {"videoCooldownSeconds": 3600, "paidCost": 100, "superCost": 60,
              "superDiscount": False,  # the super wheel's discount badge is shown
              "resourceId": 1, "superResourceId": 2,
              "lucky": wheel(LUCKY_CELLS, [reward(101, 0), reward(CASH, 0)]),  # showcases carry category ids
              "super": wheel(SUPER_CELLS, [reward(112, 0), reward(115, 0)])},
    "boxes": {"qualities": box_qualities(), "slots": 4, "openNowCashPerHour": 6,
              "free": {"cooldownSeconds": 4 * 3600, "quality": 1},
              "master": {"winsNeeded": 10, "quality": 6}},
    "arenas": arenas(),
    "huntingArenas": hunting_arenas(),
    "opponents": {"names": ["Ava", "Liam", "Mia", "Noah", "Zoe", "Ravi", "Yuki", "Omar", "Lena", "Iker"],
                  "countries": ["US", "DE", "FR", "JP", "BR", "IN", "ES", "GB", "KR", "IT"],
                  "headIds": [1, 10]},
    # The opponent's plan of a match: shots as distances from the centre (0 to 1.5, the arena's
    # "shotSpread" the widest), the target distance of each set in metres, the wind's strongest, and the
    # target, one of the game's target models.
    "matchPlan": {"closestShot": 0.05, "firstDistance": 18.0, "distanceStep": 6.0, "windMax": 3.0,
                  "target": {"name": "Target_Basic", "speed": 0.0}, "asymmetricSpread": 0.8},
    "career": {"resetCash": 100},
    # The seven reward amounts of the national and global rule page, in page order.
    "rank": {"rows": 50, "unlockLevel": 5, "rewards": [5000, 3000, 2000, 1000, 500, 300, 100]},
    "countryChangeCash": 200,
    "luckyReward": {"cash": 10},
    "randomGift": {"cost": 20, "coin": 1000, "cards": 6, "item_id": "10202"},
    # The gift codes the fake partner accepts, each once per player, and what each grants.
    "cdKeys": ["ARCHER2027", "WELCOMEBACK"],
    "cdkRewards": [reward(COIN, 1000), reward(CASH, 10)],
    "rateReward": [reward(CASH, 10)],
    "returnGift": {"quality": 3},
    "ladderRewardQuality": 5,
    "starBoxQualities": {"1": {"coin": 500, "cards": 4}, "2": {"coin": 1000, "cards": 8, "cash": 5},
                         "3": {"coin": 2000, "cards": 12, "cash": 10}},
    "cardPacks": [{"id": 1, "quality": 3, "gold": "1000", "total": "10", "rare": "2", "legend": "0",
                   "cost_cash": 100},
                  {"id": 2, "quality": 5, "gold": "3000", "total": "25", "rare": "5", "legend": "1",
                   "cost_cash": 300},
                  {"id": 3, "quality": 7, "gold": "8000", "total": "60", "rare": "12", "legend": "3",
                   "cost_cash": 800}],
    "themedBoxes": [{"id": 1, "frame": 1, "price": 50, "five_price": 225, "quality": 11, "days": 14},
                    {"id": 2, "frame": 2, "price": 30, "five_price": 135, "quality": 3, "days": 14}],
    "mystery": {"boxes": [{"boxId": 1, "boxType": 0, "price": 80, "fivePrice": 360, "discount": 0.1,
                           "quality": 7},
                          {"boxId": 2, "boxType": 1, "price": 20, "fivePrice": 0, "discount": 0.0,
                           "quality": 3, "freeCooldownSeconds": 8 * 3600}],
                "cards": [{"itemId": COIN, "amount": 5000, "price": 40, "discount": 0.2},
                          {"itemId": 103, "amount": 10, "price": 30, "discount": 0.3},
                          {"itemId": 204, "amount": 10, "price": 30, "discount": 0.1},
                          {"itemId": 305, "amount": 10, "price": 30, "discount": 0.25},
                          {"itemId": 112, "amount": 5, "price": 80, "discount": 0.4},
                          {"itemId": CASH, "amount": 50, "price": 0, "discount": 0.0}],
                "rowSize": 4, "renewSeconds": 24 * 3600, "refreshPrice": 20, "bestDiscount": 50,
                # The store product that opens the career bonus claims, once bought.
                "bonusProduct": "varnholt.verararo.free.game.android.carrer.bonus",
                "bonus": [{"id": i + 1, "itemId": COIN if i % 2 == 0 else CASH,
                           "amount": 1000 * (i + 1) if i % 2 == 0 else 20 * (i + 1), "targetType": 0,
                           "targetNum": 10 * (i + 1)} for i in range(8)]},
    "mail": {"welcome": {"sender": "Archery", "title": "Welcome, archer!",
                         "content": "Here is a little something to start your career. Good shooting!",
                         "rewards": [reward(COIN, 500), reward(CASH, 20)], "expiryDays": 30}},
}

ASYM_BOXES, ASYM_MATCHES = asymmetric()
ECONOMY["asymmetricBoxes"] = ASYM_BOXES
ECONOMY["asymmetricArenas"] = ASYM_MATCHES

# ---- Fixed answers: the `data` of requests whose reply the server does not compute.

REPLIES = {
    # The game's own version: no update is offered; language packs below 20 mean the built-in pack. The
    # login keeps `apk_url` as the address the app downloads itself from.
    "version": {"Major_Version_Number": 2, "Minor_Version_Number": 0, "Revision_Number": 0, "Build_Number": 2,
                "multilingual_url": "", "multilingual_version": 0, "multilingual_md5": "",
                "apk_url": "https://download.verararo.invalid/verararo.apk", "tracking_permission": False},
    "notice/info": {"show_announcement": False, "stop_server": False, "content": ""},
    # No downloadable level file: the game keeps its built-in levels.
    "singleLevel/config": {"md5": "", "url": ""},
    "screen/config": {"conditions": [
        {"id": 1, "country": "US", "situation": "single_game", "limitation": "", "rate": 3,
         "first_condition": 6, "stop_condition_video": 5, "stop_condition_interstitial": 8, "open": True},
        {"id": 2, "country": "US", "situation": "join_arena", "limitation": "2,3,4,5", "rate": 2,
         "first_condition": 2, "stop_condition_video": 5, "stop_condition_interstitial": 8, "open": True}]},
    "spread": {"isOpen": False, "adList": []},
}

write("start", START)
write("economy", ECONOMY)
write("replies", REPLIES)
