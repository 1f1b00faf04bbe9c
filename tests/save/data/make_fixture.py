#!/usr/bin/env python3
"""Writes the hand-made stored texts the save tests read, from the layers alone (zlib, base64, hashlib
and the openssl command), independent of the game's code. Run once; the outputs are committed."""
import base64
import hashlib
import subprocess
import zlib

GAME_DATA_KEY = "FixtureKeyFixtureKey123"  # 23 characters, the tests set it as the build's setting
PLAYER_ID = "fixture-player"
IV = "0123456789abcdef"
BOM = b"\xef\xbb\xbf"

PLAYER_JSON = ('{"diamond":42,"level":7,"money":{"c":1.5,"e":3},"partRunes":{"1":2,"8":1},'
               '"heroData":{"0":3},"artifactData":{"5":4},"currentHero":0,"record":{"lastSaveTime":1000.0}}')
SETTING_JSON = '{"musicVolume":0.5,"soundEffectVolume":0.25,"language":"Chinese","isScientificNotation":true}'


def deflate_b64(text):
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    return base64.b64encode(c.compress(BOM + text.encode("utf-8")) + c.flush()).decode("ascii")


def md5_16(text):
    return hashlib.md5(text.strip().encode("utf-8")).hexdigest()[8:24]


def aes_b64(plain, key, iv):
    out = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", key.encode().hex(), "-iv", iv.encode().hex()],
                         input=BOM + plain.encode("utf-8"), capture_output=True, check=True).stdout
    return base64.b64encode(out).decode("ascii")


versioned = "10000" + deflate_b64(PLAYER_JSON)
cipher = aes_b64(versioned, md5_16(GAME_DATA_KEY + PLAYER_ID), IV)
with open("handmade_player_save.txt", "w") as f:
    f.write(cipher[:32] + IV + cipher[32:])
with open("handmade_settings.txt", "w") as f:
    f.write("10000" + deflate_b64(SETTING_JSON))
