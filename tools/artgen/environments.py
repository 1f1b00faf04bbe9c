# Authoring aid, run by hand (python3 tools/artgen/environments.py): lays out the five environments'
# layer and ground drawings. The SVG files it writes are the sources the build reads; edit them or this.
import math, random, os
W = 1080
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets', 'art', 'Sprite', 'Environment')
INK = '#2a1f3d'

def wave(x, base, terms):
    return base + sum(a * math.sin(2 * math.pi * (k * x / W) + p) for k, a, p in terms)

def ridge(base, terms, bottom, step=12):
    pts = [f"{x:.0f} {wave(x, base, terms):.1f}" for x in range(0, W + step, step)]
    return f"M0 {bottom} L" + " L".join(pts) + f" L{W} {bottom} Z"

def wrap(fn, x):
    # An element near an edge is drawn again one width over, so the layer tiles without a seam.
    return "".join(fn(x + dx) for dx in (-W, 0, W) if -300 < x + dx < W + 300)

def svg(name, h, body, defs=""):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {h}">\n')
        f.write(f'  <!-- generated layout, tiles left to right -->\n  <defs>{defs}</defs>\n{body}</svg>\n')

def grad(id, stops, vertical=True):
    a = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id}" {a}>{s}</linearGradient>'

def rgrad(id, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id}" cx="0.5" cy="0.5" r="0.5">{s}</radialGradient>'

def cloud(x, y, s, color="#ffffff", op=0.9):
    return (f'<g opacity="{op}" fill="{color}"><ellipse cx="{x}" cy="{y}" rx="{70*s}" ry="{26*s}"/>'
            f'<circle cx="{x-30*s}" cy="{y-14*s}" r="{26*s}"/><circle cx="{x+16*s}" cy="{y-24*s}" r="{34*s}"/></g>')

def tree_round(x, base, s, fill, dark, trunk, outline=True):
    st = f' stroke="{INK}" stroke-width="4"' if outline else ''
    return (f'<g stroke-linejoin="round"><rect x="{x-8*s}" y="{base-60*s}" width="{16*s}" height="{60*s}" fill="{trunk}"{st}/>'
            f'<circle cx="{x}" cy="{base-100*s}" r="{50*s}" fill="{fill}"{st}/>'
            f'<circle cx="{x-34*s}" cy="{base-70*s}" r="{34*s}" fill="{fill}"{st}/>'
            f'<circle cx="{x+34*s}" cy="{base-74*s}" r="{36*s}" fill="{dark}"{st}/>'
            f'<path d="M{x-30*s} {base-118*s} Q{x-14*s} {base-140*s} {x+8*s} {base-140*s}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="{7*s}" stroke-linecap="round"/></g>')

def pine(x, base, s, fill, outline=True):
    st = f' stroke="{INK}" stroke-width="4"' if outline else ''
    return (f'<g stroke-linejoin="round"><rect x="{x-7*s}" y="{base-40*s}" width="{14*s}" height="{40*s}" fill="#5a3a20"{st}/>'
            f'<path d="M{x} {base-220*s} L{x+58*s} {base-40*s} L{x-58*s} {base-40*s} Z" fill="{fill}"{st}/>'
            f'<path d="M{x} {base-220*s} L{x-20*s} {base-150*s}" stroke="#ffffff" stroke-opacity="0.3" stroke-width="{6*s}" stroke-linecap="round"/></g>')

def bush(x, base, s, fill, dark):
    return (f'<g stroke="{INK}" stroke-width="4" stroke-linejoin="round"><ellipse cx="{x}" cy="{base-26*s}" rx="{60*s}" ry="{36*s}" fill="{dark}"/>'
            f'<circle cx="{x-26*s}" cy="{base-40*s}" r="{30*s}" fill="{fill}"/><circle cx="{x+20*s}" cy="{base-50*s}" r="{34*s}" fill="{fill}"/></g>')

def rock(x, base, s, fill, dark, outline=True):
    st = f' stroke="{INK}" stroke-width="4"' if outline else ''
    return (f'<g stroke-linejoin="round"><path d="M{x-60*s} {base} Q{x-56*s} {base-50*s} {x-10*s} {base-62*s} Q{x+48*s} {base-58*s} {x+62*s} {base} Z" fill="{fill}"{st}/>'
            f'<path d="M{x+10*s} {base-56*s} Q{x+44*s} {base-40*s} {x+56*s} {base} L{x+20*s} {base} Z" fill="{dark}"/>'
            f'<path d="M{x-40*s} {base-30*s} Q{x-30*s} {base-48*s} {x-6*s} {base-52*s}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="{6*s}" stroke-linecap="round"/></g>')

def crystal(x, base, s, fill, light, outline=True):
    st = f' stroke="{INK}" stroke-width="4"' if outline else ''
    return (f'<g stroke-linejoin="round"><path d="M{x-18*s} {base} L{x-22*s} {base-90*s} L{x} {base-140*s} L{x+22*s} {base-90*s} L{x+18*s} {base} Z" fill="{fill}"{st}/>'
            f'<path d="M{x} {base-140*s} L{x+22*s} {base-90*s} L{x+18*s} {base} L{x+4*s} {base} Z" fill="#000000" fill-opacity="0.18"/>'
            f'<path d="M{x-12*s} {base-90*s} L{x-2*s} {base-124*s}" stroke="{light}" stroke-width="{5*s}" stroke-linecap="round"/>'
            f'<path d="M{x+20*s} {base} L{x+36*s} {base-60*s} L{x+48*s} {base-44*s} L{x+44*s} {base} Z" fill="{fill}"{st}/></g>')

def stalactite(x, s, fill):
    return f'<path d="M{x-30*s} -4 L{x} {150*s} L{x+30*s} -4 Z" fill="{fill}"/>'

def mushroom(x, base, s, cap):
    return (f'<g stroke="{INK}" stroke-width="3"><rect x="{x-5*s}" y="{base-24*s}" width="{10*s}" height="{24*s}" rx="4" fill="#f4e8cc"/>'
            f'<path d="M{x-22*s} {base-22*s} Q{x} {base-52*s} {x+22*s} {base-22*s} Z" fill="{cap}"/></g>'
            f'<circle cx="{x}" cy="{base-34*s}" r="{34*s}" fill="{cap}" opacity="0.18"/>')

# palettes: sky top/bottom, far, far2, mid, mid dark, near, near dark, ground top, soil, soil dark, stone
ENV = {
 'Forest':      dict(sky=('#6ec6ff', '#d8f4ff'), far='#8fc8d8', far2='#6aa8c0', mid='#4faa4a', midd='#2f7a3a', near='#7fd65a', neard='#3f9a3a', grass='#7fd65a', grassd='#3f9a3a', soil='#a86f40', soild='#6a4428', stone='#c4b8a8', trunk='#7a4a2a'),
 'NightForest': dict(sky=('#141c44', '#3a3a78'), far='#2a3a6a', far2='#223058', mid='#1f4a4a', midd='#143434', near='#2f6a52', neard='#1f4a3a', grass='#3f8a6a', grassd='#245a44', soil='#4a3a4a', soild='#2a2034', stone='#6a6a8a', trunk='#3a2a30'),
 'Cave':        dict(sky=('#1c1626', '#3b2c40'), far='#4a3a4e', far2='#3a2c3e', mid='#5a4656', midd='#3e2e3c', near='#6e5666', neard='#4a3644', grass='#8a7080', grassd='#5a4656', soil='#4a3a44', soild='#2e2430', stone='#8a7a8a', trunk='#3a2a30'),
 'Crystal':     dict(sky=('#1a1440', '#4a2a78'), far='#3a2a6a', far2='#2c2058', mid='#a77bff', midd='#6a4fe0', near='#56c8ff', neard='#2a86c8', grass='#8a7ae0', grassd='#5a48b0', soil='#3a2c5a', soild='#241a40', stone='#7a6ab0', trunk='#3a2a30'),
 'Rocky':       dict(sky=('#ff9a5a', '#ffe0a0'), far='#d08a6a', far2='#b06a5a', mid='#a86a48', midd='#7a4a34', near='#c98a52', neard='#8a5a34', grass='#d8b070', grassd='#a87a40', soil='#9a6a44', soild='#6a4428', stone='#d8c0a0', trunk='#5a3a20'),
}

for key, p in ENV.items():
    rnd = random.Random(key)
    # Layer3: the sky, farthest, with its lights and clouds.
    H3 = 1200
    defs = grad('sky', [(0, p['sky'][0]), (1, p['sky'][1])]) + rgrad('sun', [(0, '#ffffff', 1), (0.3, '#fff6c8', 0.9), (1, '#ffe58a', 0)])
    body = f'  <rect x="0" y="0" width="{W}" height="{H3}" fill="url(#sky)"/>\n'
    if key in ('Forest', 'Rocky'):
        body += f'  <circle cx="760" cy="360" r="220" fill="url(#sun)"/>\n'
        for i in range(6):
            x, y, s = rnd.uniform(0, W), rnd.uniform(150, 800), rnd.uniform(0.7, 1.4)
            body += '  ' + wrap(lambda xx: cloud(xx, y, s, '#ffffff' if key == 'Forest' else '#fff0d8', 0.85), x) + '\n'
    elif key == 'NightForest':
        body += '  <circle cx="760" cy="340" r="160" fill="url(#sun)" opacity="0.5"/><circle cx="760" cy="340" r="70" fill="#f4f0d8"/><circle cx="735" cy="320" r="14" fill="#d8d4c0"/><circle cx="785" cy="362" r="10" fill="#d8d4c0"/>\n'
        for i in range(70):
            x, y, r = rnd.uniform(0, W), rnd.uniform(20, 900), rnd.uniform(1.5, 4)
            body += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#ffffff" opacity="{rnd.uniform(0.5, 1):.2f}"/>\n'
        for i in range(3):
            x, y, s = rnd.uniform(0, W), rnd.uniform(300, 800), rnd.uniform(0.8, 1.3)
            body += '  ' + wrap(lambda xx: cloud(xx, y, s, '#6a6aa8', 0.5), x) + '\n'
    else:
        # cave ceilings: hanging rock and, in the crystal cavern, glowing veins
        for i in range(14):
            x, s = rnd.uniform(0, W), rnd.uniform(0.8, 2.2)
            body += '  ' + wrap(lambda xx: stalactite(xx, s, p['far2']), x) + '\n'
        body += f'  <path d="{ridge(60, [(1, 20, 0.3), (3, 14, 1.2), (7, 8, 2)], -10)}" fill="{p["far2"]}"/>\n'
        if key == 'Crystal':
            for i in range(40):
                x, y, r = rnd.uniform(0, W), rnd.uniform(100, 1000), rnd.uniform(2, 5)
                body += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#bff0ff" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>\n'
        else:
            for i in range(20):
                x, y, r = rnd.uniform(0, W), rnd.uniform(200, 1000), rnd.uniform(2, 4)
                body += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="#ffe58a" opacity="{rnd.uniform(0.3, 0.7):.2f}"/>\n'
    svg(f'{key}3.svg', H3, body, defs)

    # Layer2: far ridges, no outline, hazy.
    H2 = 700
    body = (f'  <path d="{ridge(260, [(1, 60, 0.4), (2, 40, 1.1), (5, 18, 2.2)], H2)}" fill="{p["far"]}" opacity="0.85"/>\n'
            f'  <path d="{ridge(420, [(1, 50, 2.0), (3, 30, 0.2), (6, 14, 1.4)], H2)}" fill="{p["far2"]}"/>\n')
    if key == 'Crystal':
        for i in range(6):
            x, s = rnd.uniform(0, W), rnd.uniform(1.0, 1.8)
            body += '  ' + wrap(lambda xx: crystal(xx, 520, s, p['midd'], '#d8c8ff', outline=False), x) + '\n'
    if key in ('Rocky', 'Cave'):
        for i in range(4):
            x, s = rnd.uniform(0, W), rnd.uniform(1.6, 2.6)
            body += '  ' + wrap(lambda xx: rock(xx, 560, s, p['far'], p['far2'], outline=False), x) + '\n'
    svg(f'{key}2.svg', H2, body)

    # Layer1: the middle distance: trees, pillars or crystals.
    H1 = 560
    body = f'  <path d="{ridge(420, [(1, 20, 0.9), (4, 12, 0.3)], H1)}" fill="{p["midd"]}"/>\n'
    xs = sorted(rnd.uniform(0, W) for _ in range(9))
    for x in xs:
        s = rnd.uniform(1.0, 1.6)
        if key == 'Forest':
            f = lambda xx: (pine(xx, 470, s, p['midd'], True) if rnd.random() < 0.4 else tree_round(xx, 470, s, p['mid'], p['midd'], p['trunk']))
        elif key == 'NightForest':
            f = lambda xx: pine(xx, 470, s, p['mid'], True)
        elif key == 'Crystal':
            f = lambda xx: crystal(xx, 470, s, p['mid'], '#e8dcff')
        else:
            f = lambda xx: rock(xx, 470, s, p['mid'], p['midd'])
        choice = f(0)  # one pick, drawn again at each wrap position
        for dx in (-W, 0, W):
            if -300 < x + dx < W + 300:
                body += '  <g transform="translate({:.1f} 0)">{}</g>\n'.format(x + dx, choice)
    if key == 'NightForest':
        for i in range(16):
            x, y = rnd.uniform(0, W), rnd.uniform(260, 500)
            body += f'  <circle cx="{x:.0f}" cy="{y:.0f}" r="9" fill="#f4ff8a" opacity="0.25"/><circle cx="{x:.0f}" cy="{y:.0f}" r="3.5" fill="#f4ff8a"/>\n'
    body += f'  <rect x="0" y="{H1-70}" width="{W}" height="70" fill="{p["midd"]}"/>\n'
    svg(f'{key}1.svg', H1, body)

    # Layer0: the nearest backdrop: bushes, rocks, mushrooms, outlined.
    H0 = 360
    body = f'  <path d="{ridge(250, [(2, 16, 0.5), (5, 8, 1.7)], H0)}" fill="{p["neard"]}" stroke="{INK}" stroke-width="4"/>\n'
    for i in range(7):
        x, s = rnd.uniform(0, W), rnd.uniform(0.9, 1.4)
        if key in ('Forest', 'NightForest'):
            item = bush(0, 300, s, p['near'], p['neard'])
        elif key == 'Crystal':
            item = crystal(0, 300, s * 0.8, p['near'], '#e0fbff')
        else:
            item = rock(0, 300, s, p['near'], p['neard'])
        for dx in (-W, 0, W):
            if -300 < x + dx < W + 300:
                body += f'  <g transform="translate({x + dx:.1f} 0)">{item}</g>\n'
    if key == 'Cave':
        for i in range(6):
            x = rnd.uniform(0, W)
            item = mushroom(0, 300, rnd.uniform(0.9, 1.3), rnd.choice(['#56c8ff', '#a77bff', '#7ff3ff']))
            for dx in (-W, 0, W):
                if -300 < x + dx < W + 300:
                    body += f'  <g transform="translate({x + dx:.1f} 0)">{item}</g>\n'
    body += f'  <rect x="0" y="296" width="{W}" height="64" fill="{p["neard"]}"/>\n'
    svg(f'{key}0.svg', H0, body)

    # Ground tiles: the walking surface 40 px below the top; edges match, so tiles join either way.
    HG = 320
    for t in range(2):
        trnd = random.Random(key + str(t))
        defs = grad('soil', [(0, p['soil']), (1, p['soild'])])
        surface = [(1, 4, 0.0), (6, 3, 1.0), (12, 2, 2.0)]
        body = f'  <path d="{ridge(40, surface, HG)}" fill="url(#soil)"/>\n'
        # darker strata deeper down, periodic like the surface so the tiles still join
        for depth, amp in ((170, 8), (250, 10)):
            body += f'  <path d="{ridge(depth, [(2, amp, 0.7 + depth), (7, 4, 1.9)], HG)}" fill="{p["soild"]}" opacity="0.35"/>\n'
        for i in range(9):
            x, y, s = trnd.uniform(60, W - 60), trnd.uniform(110, 290), trnd.uniform(0.35, 0.7)
            body += f'  <ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{46*s:.0f}" ry="{26*s:.0f}" fill="{p["stone"]}" stroke="{INK}" stroke-width="3" opacity="0.9"/>\n'
            body += f'  <path d="M{x-30*s:.0f} {y-8*s:.0f} Q{x-18*s:.0f} {y-20*s:.0f} {x:.0f} {y-22*s:.0f}" fill="none" stroke="#ffffff" stroke-opacity="0.4" stroke-width="4" stroke-linecap="round"/>\n'
        band = [(x, wave(x, 40, surface)) for x in range(0, W + 12, 12)]
        top = " L".join(f"{x} {y - 6:.1f}" for x, y in band)
        low = " L".join(f"{x} {wave(x, 84, [(3, 6, 0.4), (9, 5, 1.3), (18, 4, 2.2)]):.1f}" for x, _ in reversed(band))
        body += f'  <path d="M{top} L{low} Z" fill="{p["grass"]}"/>\n'
        body += f'  <path d="M0 {band[0][1]-6:.1f} L{top}" fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="5"/>\n'
        body += f'  <path d="M{low}" fill="none" stroke="{p["grassd"]}" stroke-width="6"/>\n'
        for i in range(28):
            x = trnd.uniform(20, W - 20)
            y = wave(x, 40, surface) - 4
            body += f'  <path d="M{x-8:.0f} {y:.0f} L{x-4:.0f} {y-18:.0f} L{x:.0f} {y-4:.0f} L{x+5:.0f} {y-22:.0f} L{x+8:.0f} {y:.0f} Z" fill="{p["grass"]}" stroke="{p["grassd"]}" stroke-width="2" stroke-linejoin="round"/>\n'
        svg(f'{key}Ground{t}.svg', HG, body, defs)

    with open(os.path.join(OUT, f'{key}.art.json'), 'w') as f:
        f.write('{\n  "pivot": [0.5, 0], "pixelsPerUnit": 100, "trim": false,\n'
                '  "meta": {"tileWidth": 10.8, "groundDepth": 2.8, "layerHeights": [3.6, 5.6, 7.0, 12.0]},\n'
                '  "sprites": [\n'
                f'    {{"name": "Layer0", "svg": "{key}0.svg"}},\n'
                f'    {{"name": "Layer1", "svg": "{key}1.svg"}},\n'
                f'    {{"name": "Layer2", "svg": "{key}2.svg"}},\n'
                f'    {{"name": "Layer3", "svg": "{key}3.svg"}},\n'
                f'    {{"name": "Ground0", "svg": "{key}Ground0.svg", "pivot": [0, 0.875]}},\n'
                f'    {{"name": "Ground1", "svg": "{key}Ground1.svg", "pivot": [0, 0.875]}}\n'
                '  ]\n}\n')
