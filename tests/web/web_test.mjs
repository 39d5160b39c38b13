// The page played as a person would on a phone: touch, a reload, screenshots. Run by run.sh,
// which serves the build and names the Chromium to drive (HEARTH_WEB_URL, HEARTH_CHROMIUM).
import { chromium } from 'playwright-core';
import { writeFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import { join } from 'node:path';

const url = process.env.HEARTH_WEB_URL;
const shots = process.env.HEARTH_SHOTS || '.';
let failures = 0;
function check(ok, what) {
  console.log(`  ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures += 1;
}

// The pixels of a PNG (8-bit RGB or RGBA, as Chromium writes them).
function decodePng(png) {
  let at = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = v & 255;
    }
  }
  return { rows, channels };
}

// The number of distinct colours, so a blank or one-colour page is told from a drawn screen.
function colourCount(png) {
  const { rows, channels } = decodePng(png);
  const seen = new Set();
  for (let i = 0; i < rows.length; i += channels * 7) seen.add((rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]);
  return seen.size;
}

// The share of pixels that changed clearly between two screenshots of one size.
function changedShare(before, after) {
  const a = decodePng(before), b = decodePng(after);
  let changed = 0, total = 0;
  for (let i = 0; i < Math.min(a.rows.length, b.rows.length); i += a.channels * 5) {
    const d = Math.abs(a.rows[i] - b.rows[i]) + Math.abs(a.rows[i + 1] - b.rows[i + 1]) + Math.abs(a.rows[i + 2] - b.rows[i + 2]);
    if (d > 60) changed += 1;
    total += 1;
  }
  return total ? changed / total : 0;
}

const log = (page) => page.evaluate(() => document.getElementById('log').textContent);
async function waitForLine(page, text, seconds) {
  await page.waitForFunction((t) => document.getElementById('log').textContent.includes(t), text,
                             { timeout: seconds * 1000 });
}

// Where a design point (640 wide, y from the bottom) of the show-all area falls in the page.
function pagePoint(viewport, x, y) {
  const design = Math.min(1136, Math.max(960, Math.floor(viewport.height * 640 / viewport.width)));
  const scale = Math.min(viewport.width / 640, viewport.height / design);
  const left = (viewport.width - 640 * scale) / 2, top = (viewport.height - design * scale) / 2;
  return { x: left + x * scale, y: top + (design - y) * scale, design };
}

const browser = await chromium.launch({
  executablePath: process.env.HEARTH_CHROMIUM,
  args: ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
         '--disable-sync'],
});
try {
  for (const viewport of [{ width: 390, height: 844 }, { width: 640, height: 1136 }]) {
    const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const loading = Date.now();
    await page.goto(url);
    await waitForLine(page, 'first frame after', 30);
    const firstFrame = Date.now() - loading;
    // The logo shows for two seconds, then the title.
    await page.waitForTimeout(3500);
    const shot = await page.screenshot();
    const name = join(shots, `title-${viewport.width}x${viewport.height}.png`);
    writeFileSync(name, shot);
    const colours = colourCount(shot);
    console.log(`  ${viewport.width}x${viewport.height}: page load to the first frame ${firstFrame} ms; title ` +
                `screenshot ${name}, ${colours} colours`);
    check(colours > 40, `the title is drawn at ${viewport.width}x${viewport.height}`);
    const scrolls = await page.evaluate(() => ({
      x: document.documentElement.scrollWidth > window.innerWidth,
      y: document.documentElement.scrollHeight > window.innerHeight,
    }));
    check(!scrolls.x && !scrolls.y, 'the page has no scroll bars');

    if (viewport.width === 390) {
      // Turned to landscape and back, the canvas follows the page and the game stays whole.
      await page.setViewportSize({ width: viewport.height, height: viewport.width });
      await page.waitForTimeout(800);
      const turned = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return { w: c.width, h: c.height };
      });
      const turnedShot = await page.screenshot();
      writeFileSync(join(shots, 'title-844x390.png'), turnedShot);
      check(turned.w === viewport.height && turned.h === viewport.width && colourCount(turnedShot) > 40,
            `turned to landscape the canvas is ${turned.w}x${turned.h} and drawn`);
      await page.setViewportSize(viewport);
      await page.waitForTimeout(800);
      // New Game sits at grid (160, 189): design (320, 189 * 2 * height / 960).
      const first = pagePoint(viewport, 320, 0);
      const button = pagePoint(viewport, 320, 189 * 2 * first.design / 960);
      await page.touchscreen.tap(button.x, button.y);
      await page.waitForTimeout(1500);
      const after = await page.screenshot();
      writeFileSync(join(shots, 'after-new-game-390x844.png'), after);
      const share = changedShare(shot, after);
      console.log(`  after the touch on New Game ${Math.round(share * 100)}% of the screen changed`);
      const setUp = await page.evaluate(() => document.getElementById('log').textContent);
      check(share > 0.3 && !setUp.includes('hearth: finished'), 'a touch on New Game starts the prologue');
    }
    await context.close();
  }

  // The name is typed on the phone's keyboard: a tap on the name field focuses the page's hidden
  // text field, and what is typed there (and Backspace) reaches the game once, not twice.
  {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
    const page = await context.newPage();
    await page.goto(`${url}?open=name`);
    await waitForLine(page, 'first frame after', 30);
    await page.waitForTimeout(1500);
    const before = await page.screenshot();
    await page.touchscreen.tap(170, 243);  // the name field, at this page size
    await page.waitForTimeout(500);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Backspace');
    await page.keyboard.type('Mia');
    await page.waitForTimeout(500);
    const typed = await page.screenshot();
    writeFileSync(join(shots, 'name-typed-390x844.png'), typed);
    check(focused === 'keyboard' && changedShare(before, typed) > 0.001,
          'a tap on the name field opens the keyboard and the typed name reaches the game');
    await context.close();
  }

  // A save survives a reload: the automatic player plays a few months (it saves slot 0 at
  // every month's end), then the reloaded page reads slot 0 back.
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  const page = await context.newPage();
  await page.goto(`${url}?autoplay=balanced&seed=2&after=400`);
  await page.waitForFunction(() => document.body.hasAttribute('data-exit'), null, { timeout: 120000 });
  const played = await log(page);
  const months = played.split('\n').filter((l) => /^204\d-\d\d gold/.test(l));
  await page.waitForTimeout(1000);  // the copy to IndexedDB finishes
  await page.goto(`${url}?open=home&slot=0`);
  await waitForLine(page, 'save slot 0 read back', 30);
  const read = (await log(page)).split('\n').find((l) => l.startsWith('save slot 0 read back'));
  const last = months.length ? months[months.length - 1].slice(0, 7) : 'none';
  console.log(`  played ${months.length} months (last ${last}); after the reload: ${read}`);
  check(months.length > 0 && read && !read.includes(': 2046-01-01'), 'a save survives a reload');

  // The home screen's frame time in the page.
  await page.goto(`${url}?open=home&stats=300`);
  await waitForLine(page, 'web: frame times', 60);
  const stats = (await log(page)).split('\n').find((l) => l.startsWith('web: frame times'));
  console.log(`  home: ${stats}`);
  check(Boolean(stats), 'the home screen reports its frame times');
  await context.close();
} finally {
  await browser.close();
}
console.log(failures ? `web tests: ${failures} failed` : 'web tests: all passed');
process.exit(failures ? 1 : 0);
