// Plays the browser build in headless Chromium as a phone would: touch taps on a 390x844
// portrait screen. Loads the page, logs in, starts a Classic 9x9 round, plays one move,
// reloads and continues the same round; fails on any console error and on a blank or broken
// canvas. Usage: node play_test.js URL [OUTPUT_DIR]  (screenshots and measures land there)
'use strict';
const fs = require('fs');
const path = require('path');
const http = require('http');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { startNetwork } = require('./network');

const url = process.argv[2] || 'http://127.0.0.1:8080/';
const outDir = process.argv[3] || '.';
const browserPath = process.env.LINEUP_CHROMIUM || '/usr/bin/chromium';
const failures = [];

function check(ok, what) {
  if (ok) {
    console.log('ok: ' + what);
  } else {
    console.log('FAILED: ' + what);
    failures.push(what);
  }
  return ok;
}

// The driver's state as the desktop's `dump` gives it.
async function dump(page) {
  return JSON.parse(await page.evaluate(() => window.lineup.run('dump')));
}

async function waitFor(page, what, test, seconds = 15) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await dump(page);
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error('timed out waiting for ' + what + '; last dump: ' + JSON.stringify(
    { screens: last && last.screens, state: last && last.state, buttons: last && last.buttons }));
}

// A finger on the middle of a control, where `dump` says it is (CSS pixels).
async function touch(page, control) {
  const state = await dump(page);
  const rect = state.rects[control];
  if (!rect) throw new Error('no control ' + control + ' on screen; buttons: ' + state.buttons.join(', '));
  await page.touchscreen.tap(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
}

async function ready(page) {
  await page.waitForFunction(() => window.lineup && window.lineup.ready, null, { timeout: 30000 });
}

// Every sprite decoded and the frame after it drawn.
async function settled(page) {
  await page.waitForFunction(() => Module.lineupCanvas.pending === 0, null, { timeout: 10000 });
  await page.waitForTimeout(150);
}

// What the canvas shows, sampled on a grid: how many distinct colours, and the colour at
// given CSS points. A blank, black or unpainted canvas has one or two colours.
async function canvasLook(page, points = []) {
  await settled(page);
  return page.evaluate((points) => {
    const canvas = document.getElementById('canvas');
    const ctx = canvas.getContext('2d');
    const scale = canvas.width / canvas.getBoundingClientRect().width;
    const colours = new Set();
    for (let gy = 0; gy < 40; ++gy)
      for (let gx = 0; gx < 20; ++gx) {
        const [r, g, b] = ctx.getImageData(Math.floor((gx + 0.5) * canvas.width / 20),
                                           Math.floor((gy + 0.5) * canvas.height / 40), 1, 1).data;
        colours.add((r >> 3) + ',' + (g >> 3) + ',' + (b >> 3));
      }
    const at = points.map(([x, y]) => Array.from(ctx.getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data));
    return { colours: colours.size, at, width: canvas.width, height: canvas.height };
  }, points);
}

// The page draws again only what changed since the last frame: the canvas it left must be the
// one that frame's draws paint whole. Asked once the frames have stopped (the last one may have
// stood in rasters that the next draws exact).
async function drawnAsWhole(page, what) {
  await settled(page);
  await page.evaluate(async () => {  // no frame for half a second
    for (let quiet = 0, count = -1, tries = 0; quiet < 5 && tries < 150; ++tries) {
      quiet = Module.lineupFrames.count === count ? quiet + 1 : 0;
      count = Module.lineupFrames.count;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  });
  const differ = await page.evaluate(() => Module.lineupDrawList.differsFromWhole());
  check(differ === 0, what + ' drawn in parts is what a whole frame draws' + (differ ? ' (' + differ + ' channels differ)' : ''));
}

const centre = (rect) => [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2];
const ballCount = (board) => board.colour.flat().filter((c) => c >= 0).length;

// A ball with a free neighbour: a move that cannot lack a path.
function pickMove(board) {
  const n = board.size;
  for (let y = 0; y < n; ++y)
    for (let x = 0; x < n; ++x) {
      if (board.colour[y][x] < 0) continue;
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const tx = x + dx, ty = y + dy;
        if (tx >= 0 && ty >= 0 && tx < n && ty < n && board.colour[ty][tx] < 0) return { from: [x, y], to: [tx, ty] };
      }
    }
  return null;
}

// The stand-in server's answers that the page's fetch must refuse or cut short. The redirect
// points back at the server, to an answer that would pass if it were followed.
const paramsServerOf = (route) => new URL(route.request().url()).origin;
async function answerLimit(route, kind) {
  const cors = { 'Access-Control-Allow-Origin': '*' };
  if (kind === 'slow') await new Promise((resolve) => setTimeout(resolve, 1500));
  if (kind === 'redirect') return route.fulfill({ status: 302, headers: { ...cors, Location: paramsServerOf(route) + '/limits/redirected' } });
  if (kind === 'status500') return route.fulfill({ status: 500, headers: cors, body: 'down' });
  if (kind === 'empty') return route.fulfill({ status: 204, headers: cors });
  if (kind === 'oversized') return route.fulfill({ status: 200, headers: cors, body: 'x'.repeat(70 * 1024) });
  return route.fulfill({ status: 200, headers: cors, body: 'fine' });
}

// The page's fetch, asked directly: what each answer of the stand-in server leaves.
async function fetchLimits(page, server) {
  const cases = [
    { kind: 'fine', status: 200, body: 'fine' },
    { kind: 'status500', status: 500, body: 'down' },
    { kind: 'empty', status: 204, body: '' },
    { kind: 'slow', status: 0, error: 'timed out' },
    { kind: 'oversized', status: 0, error: 'larger than 65536' },
    { kind: 'redirect', status: 0 },
  ];
  for (const c of cases) {
    const got = await page.evaluate(async (address) => {
      const id = Module.lineupFetch.start(address, 400, 64 * 1024);
      const entry = Module.lineupFetch.requests.get(id);
      while (!entry.done) await new Promise((resolve) => setTimeout(resolve, 20));
      Module.lineupFetch.forget(id);
      return { status: entry.status, body: entry.body, error: entry.error };
    }, server + '/limits/' + c.kind);
    check(got.status === c.status && (c.body === undefined || got.body === c.body) &&
          (c.status !== 0 || got.error.includes(c.error || '')) && (c.status === 0 || got.error === ''),
      'the page\'s fetch of the ' + c.kind + ' answer gives ' + JSON.stringify(got).slice(0, 120));
  }
}

// The lobby's other screens, each opened by touch, drawn, and closed again; then a round of
// the special mode, left through the pause's save-and-leave.
async function tour(page) {
  const screens = [
    ['SignBtn', 'UI_SignIn', 'UI_SignIn/BG/CloseBtn'],
    ['ManorBtn', 'UI_Manor', 'UI_Manor/CloseBtn'],
    ['SkinShopBtn', 'UI_Shop', 'UI_Shop/CloseBtn'],
    ['HelpBtn', 'UI_Help', 'UI_Help/GoBack'],
    ['RankBtn', 'UI_Leaderboard', 'UI_Leaderboard/BG/CloseBtn'],
  ];
  for (const [button, screen, close] of screens) {
    await touch(page, 'UI_Lobby/BG/' + button);
    await waitFor(page, screen, (d) => d.screens.includes(screen) && d.buttons.includes(close));
    await page.waitForTimeout(400);  // the screen's opening motion
    const look = await canvasLook(page);
    await page.screenshot({ path: path.join(outDir, screen + '.png') });
    check(look.colours >= 30, screen + ' opens from the lobby and is drawn (' + look.colours + ' colours sampled)');
    await touch(page, close);
    await waitFor(page, 'the lobby after ' + screen, (d) => !d.screens.includes(screen) && d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  }
  await drawnAsWhole(page, 'the lobby after its screens closed');
  await touch(page, 'UI_Lobby/BG/SpecialBtn');
  const round = await waitFor(page, 'a special round', (d) => d.state === 'State_GameMoveBall' && d.board && ballCount(d.board) > 0);
  check(round.mode === 'Special' && round.board.size === 9 && Array.isArray(round.board.kind),
    'a round of the special mode starts (' + round.mode + ', ' + round.board.size + 'x' + round.board.size + ')');
  await page.keyboard.press('Escape');
  await waitFor(page, 'the pause', (d) => d.buttons.includes('UI_Pause/BG/SaveBtn'));
  await touch(page, 'UI_Pause/BG/SaveBtn');
  await waitFor(page, 'the lobby after the special round', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
}

// Taps a ball and then a free cell, after a second of game time played at once: the round
// ignores taps while balls still settle, as it does a player's, and on a slow machine a
// continued round's last motion can outlast the dump that first shows it waiting for a move.
async function playMove(page, move) {
  await page.evaluate(() => window.lineup.run('wait 1'));
  await page.evaluate(([x, y]) => window.lineup.run('cell ' + x + ' ' + y), move.from);
  await page.evaluate(([x, y]) => window.lineup.run('cell ' + x + ' ' + y), move.to);
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const browser = await chromium.launch({ executablePath: browserPath });
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'zh-CN',
  });
  // The game's remote parameters come from a server this test stands in for; the page asks it
  // with the browser's own fetch, across origins, as it would ask the real one.
  const paramsServer = 'https://params.lineup.test';
  const paramsAsked = [];
  await context.addInitScript((server) => { window.lineupSettings = { serverUrl: server, applicationKey: 'web-test' }; },
    paramsServer);
  await context.route(paramsServer + '/**', async (route) => {
    const asked = new URL(route.request().url()).pathname;
    if (asked.startsWith('/limits/')) return answerLimit(route, asked.slice('/limits/'.length));
    paramsAsked.push(route.request().url());
    const values = [['QXVersion', '2.3.1'], ['QXIrate', '0'], ['QXBug', '7']];
    route.fulfill({
      status: 200, contentType: 'application/json', headers: { 'Access-Control-Allow-Origin': '*' },
      body: JSON.stringify({ code: 0, dataList: values.map(([name, value]) => ({ name, value })) }),
    });
  });
  let page = await context.newPage();
  const consoleErrors = [];
  const listen = (tab) => {
    // The refused answers of fetchLimits are the browser's errors to log, not the game's.
    const refused = (address) => address.startsWith(paramsServer + '/limits/');
    tab.on('console', (message) => {
      if (message.type() === 'error' && !refused(message.location().url)) consoleErrors.push(message.text() + ' (' + message.location().url + ')');
    });
    tab.on('pageerror', (error) => consoleErrors.push('page error: ' + error.message));
    tab.on('requestfailed', (request) => {
      if (!refused(request.url())) consoleErrors.push('request failed: ' + request.url());
    });
  };
  listen(page);

  const started = Date.now();
  await page.goto(url);
  await ready(page);
  let state = await waitFor(page, 'the login page', (d) => d.screens.includes('UI_LoginPage'));
  const login = await canvasLook(page);
  check(login.colours >= 20, 'the login page is drawn (' + login.colours + ' colours sampled)');
  check(login.width === 780 && login.height === 1688, 'the canvas has the screen\'s density (' + login.width + 'x' + login.height + ')');
  const layout = await page.evaluate(() => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const viewport = document.querySelector('meta[name=viewport]').content;
    return {
      fills: canvas.left === 0 && canvas.top === 0 && canvas.width === innerWidth && canvas.height === innerHeight,
      scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
      selects: getComputedStyle(document.body).userSelect !== 'none',
      // The page lets a player zoom (accessibility asks it), but a pinch on the game does not.
      forbidsZoom: /user-scalable=no|maximum-scale/.test(viewport),
      pinchZooms: getComputedStyle(document.body).touchAction !== 'none',
    };
  });
  check(layout.fills && !layout.scrolls && !layout.selects && !layout.forbidsZoom && !layout.pinchZooms,
    'the game fills the page, which neither scrolls nor selects, and a pinch on it does not zoom (' + JSON.stringify(layout) + ')');

  await safeArea(page);

  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  state = await waitFor(page, 'the lobby', (d) => d.screens.includes('UI_Lobby') && d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await settled(page);
  await page.screenshot({ path: path.join(outDir, 'lobby.png') });
  const button = state.rects['UI_Lobby/BG/Classic9x9Btn'];
  const lobby = await canvasLook(page, [centre(button), [195, 5]]);
  check(lobby.colours >= 30, 'the lobby is drawn (' + lobby.colours + ' colours sampled)');
  const [r, g, b] = lobby.at[0];
  check(r > 180 && g > 80 && b < 140, 'the Classic 9x9 button is orange where dump puts it (' + lobby.at[0] + ')');
  state = await waitFor(page, 'the remote parameters', (d) => d.remote_params.state !== 'pending');
  check(state.remote_params.state === 'applied' && state.remote_params.values.QXVersion === '2.3.1' &&
        paramsAsked[0] === paramsServer + '/QXGameServer/app/v1/gameParam/web-test',
    'the remote parameters are fetched by the page and applied (' + JSON.stringify(state.remote_params) + ')');
  await fetchLimits(page, paramsServer);
  await tour(page);
  await cancelledTouch(page);

  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  state = await waitFor(page, 'the round', (d) => d.state === 'State_GameMoveBall' && d.board && ballCount(d.board) > 0);
  check(state.mode === 'Classic9x9' && state.board.size === 9, 'a Classic 9x9 round started');
  const move = pickMove(state.board);
  const before = state;
  await playMove(page, move);
  // The ball walks, the preview drops in, the player has the board again.
  // (The move state lasts while the ball walks: the turn has ended once balls dropped in or
  // a line scored.)
  state = await waitFor(page, 'the turn to end', (d) => d.state === 'State_GameMoveBall' &&
    (ballCount(d.board) > ballCount(before.board) || d.score > before.score));
  check(state.board.colour[move.to[1]][move.to[0]] === before.board.colour[move.from[1]][move.from[0]],
    'the ball walked from ' + move.from + ' to ' + move.to);
  check(ballCount(state.board) === ballCount(before.board) + before.preview.length || state.score > before.score,
    'the turn ended: the preview dropped in (' + ballCount(before.board) + ' -> ' + ballCount(state.board) + ' balls)');
  await settled(page);
  await page.screenshot({ path: path.join(outDir, 'round.png') });
  await drawnAsWhole(page, 'the round after a move');
  const round = await canvasLook(page);
  check(round.colours >= 20, 'the round is drawn (' + round.colours + ' colours sampled)');
  const played = state;

  // Reload: the browser keeps the store; the lobby offers the round as it was.
  await page.reload();
  await ready(page);
  state = await waitFor(page, 'the lobby after the reload', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  check(state.gold === played.gold, 'the gold is kept (' + state.gold + ')');
  // The reload opened the lobby with no tap: its music waits for the first one (browsers
  // allow sound only then), a tap on the empty sky at the top.
  const music = () => page.evaluate(() => Module.lineupAudio.context !== null && Module.lineupAudio.context.state === 'running' &&
    Module.lineupAudio.channels.some((channel) => channel.source !== null && channel.source.loop));
  check(!(await music()), 'no music before the first tap');
  await page.touchscreen.tap(195, 40);
  await page.waitForTimeout(700);
  check(await music(), 'the lobby music starts with the first tap');
  // The settings' music switch silences it, and brings it back.
  const musicGain = () => page.evaluate(() => Module.lineupAudio.channels
    .filter((channel) => channel.source !== null && channel.source.loop).map((channel) => channel.gain.gain.value)[0]);
  await touch(page, 'UI_Lobby/BG/SettingBtn');
  await waitFor(page, 'the settings', (d) => d.buttons.includes('UI_Setting/BG/MusicBg'));
  // The button's own sound, decoded from the game's files, played on its channel.
  const clicked = await page.waitForFunction(() => Module.lineupAudio.channels.some((channel) =>
    channel.source !== null && !channel.source.loop && channel.source.buffer && channel.source.buffer.duration > 0), null, { timeout: 3000 })
    .then(() => true, () => false);
  check(clicked, 'a button plays its sound');
  await touch(page, 'UI_Setting/BG/MusicBg');
  await page.waitForTimeout(300);
  check((await musicGain()) === 0, 'the music switch silences the music');
  await touch(page, 'UI_Setting/BG/MusicBg');
  await page.waitForTimeout(300);
  check((await musicGain()) > 0, 'and brings it back');
  await musicWhileHidden(page);
  await touch(page, 'UI_Setting/BG/CloseBtn');
  await waitFor(page, 'the lobby again', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  state = await waitFor(page, 'the offer to continue', (d) => d.buttons.includes('UI_LoadTips/BG/SaveGame'));
  await touch(page, 'UI_LoadTips/BG/SaveGame');
  state = await waitFor(page, 'the continued round', (d) => d.state === 'State_GameMoveBall' && d.board);
  for (const field of ['board', 'preview', 'score', 'level', 'level_balls', 'gold'])
    check(JSON.stringify(state[field]) === JSON.stringify(played[field]), 'the continued round has the same ' + field);

  // The tab closed while the ball walks: the turn plays out before the page goes.
  const turnStart = state;
  const next = pickMove(turnStart.board);
  await playMove(page, next);
  // Two frames: the taps are taken and the ball sets off.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.reload();
  await ready(page);
  await waitFor(page, 'the lobby after the reload', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'the offer to continue', (d) => d.buttons.includes('UI_LoadTips/BG/SaveGame'));
  await touch(page, 'UI_LoadTips/BG/SaveGame');
  state = await waitFor(page, 'the continued round', (d) => d.state === 'State_GameMoveBall' && d.board);
  const kept = state.board.colour[next.from[1]][next.from[0]] < 0 &&
    state.board.colour[next.to[1]][next.to[0]] === turnStart.board.colour[next.from[1]][next.from[0]] &&
    (ballCount(state.board) === ballCount(turnStart.board) + turnStart.preview.length || state.score > turnStart.score);
  check(kept, 'a reload while the ball walks keeps the whole turn' + (kept ? '' : ' (move ' + JSON.stringify(next) +
    ', board before ' + JSON.stringify(turnStart.board.colour) + ', after ' + JSON.stringify(state.board.colour) + ')'));

  // The page dies while the ball walks (a crash, a flat battery): at most that move is lost.
  const crashStart = state;
  const lost = pickMove(crashStart.board);
  await playMove(page, lost);
  const cdp = await context.newCDPSession(page);
  const crashed = new Promise((resolve) => page.once('crash', resolve));
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  await page.close();
  page = await context.newPage();
  listen(page);
  await page.goto(url);
  await ready(page);
  await waitFor(page, 'the lobby after the crash', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'the offer to continue', (d) => d.buttons.includes('UI_LoadTips/BG/SaveGame'));
  await touch(page, 'UI_LoadTips/BG/SaveGame');
  state = await waitFor(page, 'the round continued after the crash', (d) => d.state === 'State_GameMoveBall' && d.board);
  const asBefore = JSON.stringify(state.board) === JSON.stringify(crashStart.board);
  const moved = state.board.colour[lost.from[1]][lost.from[0]] < 0 &&
    state.board.colour[lost.to[1]][lost.to[0]] === crashStart.board.colour[lost.from[1]][lost.from[0]];
  check(asBefore || moved, 'a crash while the ball walks loses at most that move (' + (asBefore ? 'lost' : 'kept') + ')');
  check(state.gold === crashStart.gold && state.score >= crashStart.score, 'a crash keeps the gold and the score');

  // Local storage lost what it had not yet put on disk (the battery went before its delayed
  // write): the durable copy in IndexedDB has the round.
  const settledRound = state;
  await page.close();
  page = await context.newPage();
  listen(page);
  await page.addInitScript(() => {  // once, on the game's page only
    if (!location.protocol.startsWith('http') || window.sessionStorage.getItem('lineup-test-dropped')) return;
    window.sessionStorage.setItem('lineup-test-dropped', '1');
    window.localStorage.removeItem('lineup.preferences');
  });
  await page.goto(url);
  await ready(page);
  await waitFor(page, 'the lobby from the durable copy', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'the offer to continue', (d) => d.buttons.includes('UI_LoadTips/BG/SaveGame'));
  await touch(page, 'UI_LoadTips/BG/SaveGame');
  state = await waitFor(page, 'the round from the durable copy', (d) => d.state === 'State_GameMoveBall' && d.board);
  check(JSON.stringify(state.board) === JSON.stringify(settledRound.board) && state.score === settledRound.score,
    'without local storage the round continues from the durable copy');

  // Escape and the browser's back gesture are the phone's back key: in a round it pauses and on
  // the pause screen it resumes; in the lobby it asks before leaving, a second back keeps the
  // game, and a yes saves and goes back to where the player came from (here the blank tab it
  // opened in).
  await page.keyboard.press('Escape');
  await waitFor(page, 'the pause from Escape', (d) => d.screens.includes('UI_Pause'));
  check(true, 'Escape pauses the round');
  await page.goBack();
  await waitFor(page, 'the round after the back gesture', (d) => !d.screens.includes('UI_Pause') && d.state === 'State_GameMoveBall');
  check(true, 'the back gesture on the pause screen resumes the round');
  await page.goBack();
  await waitFor(page, 'the pause from the back gesture', (d) => d.buttons.includes('UI_Pause/BG/SaveBtn'));
  await touch(page, 'UI_Pause/BG/SaveBtn');
  await waitFor(page, 'the lobby after the save', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await page.goBack();
  state = await waitFor(page, 'the question before leaving', (d) => d.buttons.includes('UI_QuitConfirm/BG/ConfirmBtn'));
  check(state.quit_dialog && state.quit_dialog.question === '确定退出游戏吗？', 'the back gesture in the lobby asks before leaving');
  await page.goBack();
  await waitFor(page, 'the lobby after a second back gesture', (d) => d.quit_dialog === null && d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  check(true, 'a second back gesture keeps the game');
  await page.goBack();
  await waitFor(page, 'the question again', (d) => d.buttons.includes('UI_QuitConfirm/BG/ConfirmBtn'));
  await touch(page, 'UI_QuitConfirm/BG/ConfirmBtn');
  await page.waitForURL((address) => address.href === 'about:blank', { timeout: 5000 });
  check(true, 'its yes leaves the page');
  await page.goto(url);
  await ready(page);
  await waitFor(page, 'the lobby after leaving', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'the offer to continue after leaving', (d) => d.buttons.includes('UI_LoadTips/BG/SaveGame'));
  check(true, 'the round saved on the way out is offered again');

  // Offline: the service worker answers from its cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  await ready(page);
  state = await waitFor(page, 'the lobby offline', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  check(true, 'the page loads offline');
  await context.setOffline(false);
  const requestErrors = consoleErrors.filter((e) => !e.startsWith('request failed'));
  check(requestErrors.length === 0, 'no console errors' + (requestErrors.length ? ': ' + requestErrors.join(' | ') : ''));
  await context.close();

  await refusedStore(browser);
  await rastersAtDensity3(browser);
  await damagedStore(browser);
  await servedCompressed();
  await firstVisit(browser);
  await twoTabs(browser, {});
  await twoTabs(browser, { withoutLocks: true });
  await twoTabs(browser, { frozen: true });
  await twoTabs(browser, { withoutLocks: true, frozen: true });
  await webShare(browser);
  await challengeLink(browser);
  await pageLanguages(browser);
  await browser.close();
  await installable();
  console.log('whole run: ' + ((Date.now() - started) / 1000).toFixed(1) + ' s');
}

// One answer of the page server, asked directly: its status, headers and body.
function ask(address, method, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    http.request(address, { method, headers }, (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => resolve({ status: answer.statusCode, headers: answer.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

function decoded(answer) {
  const encoding = answer.headers['content-encoding'];
  if (encoding === 'br') return zlib.brotliDecompressSync(answer.body);
  if (encoding === 'gzip') return zlib.gunzipSync(answer.body);
  return answer.body;
}

// The server sends the compressed copy the request accepts, the same bytes once decoded, and
// says which names may be kept for good (those that change with their content).
async function servedCompressed() {
  const page = await ask(url, 'GET', null);
  const wasm = (/lineup\.[0-9a-f]{12}\.wasm/.exec(page.body.toString()) || [])[0];
  check(Boolean(wasm), 'the page names its code by its content (' + (wasm || 'no lineup.<hash>.wasm in index.html') + ')');
  if (!wasm) return;
  const cases = [
    { accept: 'gzip, deflate, br', encoding: 'br' },
    { accept: 'gzip', encoding: 'gzip' },
    { accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip' },
    { accept: 'br;q=0, gzip;q=0', encoding: undefined },
    { accept: 'identity', encoding: undefined },
    { accept: '*', encoding: 'br' },
    { accept: null, encoding: undefined },
  ];
  for (const file of ['index.html', wasm]) {
    const plain = await ask(url + file, 'GET', null);
    for (const c of cases) {
      const got = await ask(url + file, 'GET', c.accept);
      const head = await ask(url + file, 'HEAD', c.accept);
      check(got.status === 200 && got.headers['content-encoding'] === c.encoding && /accept-encoding/i.test(got.headers.vary || '') &&
            got.headers['content-type'] === plain.headers['content-type'] && decoded(got).equals(plain.body) &&
            Number(got.headers['content-length']) === got.body.length && head.headers['content-encoding'] === c.encoding &&
            head.body.length === 0,
        file + ' asked with Accept-Encoding ' + JSON.stringify(c.accept) + ' comes as ' + (got.headers['content-encoding'] || 'itself') +
        ' (' + got.headers['content-type'] + ', ' + got.body.length + ' bytes)');
    }
  }
  const kept = (await ask(url + wasm, 'GET', 'br')).headers['cache-control'] || '';
  const asked = (await ask(url, 'GET', 'br')).headers['cache-control'] || '';
  check(/immutable/.test(kept) && /max-age=\d{7,}/.test(kept) && /no-cache/.test(asked),
    'a name that changes with its content is kept for good, the page is asked again (' + kept + '; ' + asked + ')');
}

// A first visit over a phone's network: what crosses it before the lobby can be tapped, the
// loading screen's bar, the files sent compressed and each once; then the same player back on
// a network that takes every request and never answers: the game starts from what it keeps.
async function firstVisit(browser) {
  const network = await startNetwork(url);
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  // Every value the loading bar shows, as the page sets it.
  await context.addInitScript(() => {
    window.lineupTestBar = [];
    new MutationObserver(() => {
      const bar = document.querySelector('[role=progressbar]');
      const now = bar && [Number(bar.getAttribute('aria-valuenow')), Number(bar.getAttribute('aria-valuemax'))];
      const last = window.lineupTestBar[window.lineupTestBar.length - 1];
      if (now && !(last && last[0] === now[0] && last[1] === now[1])) window.lineupTestBar.push(now);
    }).observe(document, { subtree: true, childList: true, attributes: true });
  });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push('page error: ' + error.message));
  try {
    await page.goto(network.url);
    await ready(page);
    await waitFor(page, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
    await settled(page);
    const firstScreen = network.bytes();
    const beforeTap = network.answers.length;
    await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
    await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
    await waitFor(page, 'the lobby', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
    await settled(page);
    const bytes = network.bytes();
    check(bytes <= 1.5e6, 'a first visit sends ' + (bytes / 1e6).toFixed(2) + ' MB over the wire before the lobby can be tapped (at most 1.5; ' +
      (firstScreen / 1e6).toFixed(2) + ' MB before its first screen)');

    const build = network.answers.filter((a) => /\.(html|js|wasm|data|webmanifest|svg)$|\/$/.test(a.path.split('?')[0]) && a.status === 200);
    const plain = build.filter((a) => !a.encoding || !/accept-encoding/i.test(a.vary));
    check(build.length >= 4 && plain.length === 0, 'the page\'s files come compressed (' +
      build.map((a) => a.path + ' ' + (a.encoding || 'plain') + ' ' + a.body).join(', ') + ')');
    check(!network.answers.slice(0, beforeTap).some((a) => /music\//.test(a.path)) &&
          network.answers.slice(beforeTap).some((a) => /music\/lobby_bgm\.[0-9a-f]{12}\.mp3$/.test(a.path)),
      'the music crosses the wire once the first tap lets it play (' + network.answers.map((a) => a.path).join(' ') + ')');

    // The bar counted the bytes of the game's code and files, and filled.
    const bar = await page.evaluate(() => {
      const sizes = new Map();
      for (const entry of performance.getEntriesByType('resource'))
        if (/lineup\.[0-9a-f]{12}\.(js|wasm|data)$/.test(entry.name)) sizes.set(entry.name, entry.decodedBodySize);
      return { values: window.lineupTestBar, sizes: [...sizes.values()] };
    });
    const total = bar.sizes.reduce((sum, size) => sum + size, 0);
    const last = bar.values[bar.values.length - 1] || [0, 0];
    const rising = bar.values.every((v, i) => i === 0 || v[0] >= bar.values[i - 1][0]);
    check(bar.values.length >= 2 && rising && last[1] === total && last[0] === total && bar.sizes.length === 3,
      'the loading bar follows the bytes to the end (' + bar.values.length + ' values, last ' + last + ', files ' + bar.sizes + ')');

    // The worker, registered once the game runs, took the files from the browser's cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 }).catch(() => {});
    const fetched = (kind) => network.answers.filter((a) => new RegExp('lineup\\.[0-9a-f]{12}\\.' + kind + '$').test(a.path)).length;
    check(['js', 'wasm', 'data'].every((kind) => fetched(kind) === 1),
      'the game\'s code and files cross the wire once each (js ' + fetched('js') + ', wasm ' + fetched('wasm') + ', data ' + fetched('data') + ')');

    await newBuild(page, network);

    // Back on a network that takes the requests and never answers.
    network.stall();
    let started = false;
    try {
      await page.reload({ waitUntil: 'commit', timeout: 15000 });
      await ready(page);
      await waitFor(page, 'the lobby on a stalled network', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
      started = true;
    } catch (e) {
      started = false;
    }
    check(started, 'a returning player on a network that never answers sees the lobby');
    check(errors.length === 0, 'no console errors on the first visit' + (errors.length ? ': ' + errors.join(' | ') : ''));
  } finally {
    await context.close();
    await network.close();
  }
}

// The running page of the cached build plays on while the worker fetches a new build put on
// the server, and the next start is the new build, none of the old build's files with it.
async function newBuild(page, network) {
  const built = () => page.evaluate(() => [...new Set(performance.getEntriesByType('resource')
    .map((entry) => (/lineup\.([0-9a-f]{12})\.(js|wasm|data)$/.exec(entry.name) || [])[1]).filter(Boolean))].sort());
  const before = await built();
  const [cache] = await page.evaluate(() => caches.keys());
  const other = (hash) => hash.replace(/[0-9a-f]/g, (digit) => ((parseInt(digit, 16) + 1) % 16).toString(16));
  const id = cache.slice('lineup-'.length);
  network.deploy([...before, id].map((hash) => [hash, other(hash)]));
  await page.reload();
  await ready(page);
  await waitFor(page, 'the lobby of the cached build', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  const playing = await built();
  let caches = [];
  for (let i = 0; i < 75 && !caches.includes('lineup-' + other(id)); ++i) {
    await page.waitForTimeout(200);
    caches = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && !registration.installing && !registration.waiting ? caches.keys() : [];
    });
  }
  check(JSON.stringify(playing) === JSON.stringify(before) && caches.includes('lineup-' + other(id)) && caches.includes(cache),
    'a new build arrives in the background while the cached one plays (' + playing + '; caches ' + caches + ')');
  await page.reload();
  await ready(page);
  await waitFor(page, 'the lobby of the new build', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  const next = await built();
  check(next.length === 3 && next.every((hash) => before.map(other).includes(hash)),
    'the next start is the new build whole (' + next + ')');
}

// The game speaks the browser's language (navigator.languages), English where it has no table
// for it, and the page's lang follows.
async function pageLanguages(browser) {
  for (const [locale, language, agree] of [['ja-JP', 'ja', '同意する'], ['fr-FR', 'fr', 'Accepter'], ['it-IT', 'en', 'Agree']]) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, locale });
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    const state = await waitFor(page, 'the login page in ' + locale,
      (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
    const lang = await page.evaluate(() => document.documentElement.lang);
    check(state.language === language && state.texts['UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept/Text'] === agree &&
          lang === language, 'a browser in ' + locale + ' plays in ' + language + ' (the page says lang=' + lang + ')');
    await context.close();
  }
}

// The sprite rasters at a phone's density 3, where a background drawn taller than the screen
// once made a raster of 32 MB: each raster is at most the canvas's size, the screens that
// closed leave none behind, and all of them stay under 64 MB.
async function rastersAtDensity3(browser) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const rasters = () => page.evaluate(() => {
    const canvas = Module.lineupCanvas.ctx.canvas;
    const all = [...Module.lineupRasters.entries].map(([key, raster]) => ({ file: key.split('|')[0], width: raster.width, height: raster.height }));
    return {
      megabytes: all.reduce((sum, r) => sum + r.width * r.height * 4, 0) / 1e6,
      oversized: all.filter((r) => r.width > canvas.width || r.height > canvas.height).map((r) => r.file + ' ' + r.width + 'x' + r.height),
      files: [...new Set(all.map((r) => r.file.slice(r.file.lastIndexOf('/') + 1)))],
    };
  });
  await page.goto(url);
  await ready(page);
  await waitFor(page, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  await waitFor(page, 'the lobby', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await settled(page);
  const lobby = await rasters();
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  const before = await waitFor(page, 'the round', (d) => d.state === 'State_GameMoveBall' && d.board && ballCount(d.board) > 0);
  await playMove(page, pickMove(before.board));
  await waitFor(page, 'the turn to end', (d) => d.state === 'State_GameMoveBall' &&
    (ballCount(d.board) > ballCount(before.board) || d.score > before.score));
  await settled(page);
  await drawnAsWhole(page, 'a round at density 3');
  const round = await rasters();
  for (const [where, r] of [['the lobby', lobby], ['a round', round]]) {
    check(r.oversized.length === 0, 'at density 3 no raster of ' + where + ' is bigger than the canvas' + (r.oversized.length ? ': ' + r.oversized.join(', ') : ''));
    check(r.megabytes < 64, 'at density 3 the rasters of ' + where + ' take ' + r.megabytes.toFixed(1) + ' MB');
  }
  const left = round.files.filter((file) => file === 'splash.svg' || file === 'bg_lobby.svg');
  check(left.length === 0, 'in a round the login page\'s and the lobby\'s backgrounds are no longer kept' + (left.length ? ' (' + left.join(', ') + ')' : ''));
  await context.close();
}

// A store that is no store of ours (damaged, or written by something else): kept aside, the
// player told, a fresh store begun. Both copies are damaged, as a bad write would leave them.
async function damagedStore(browser) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'zh-CN',
  });
  await context.addInitScript(() => {
    if (!location.protocol.startsWith('http') || window.sessionStorage.getItem('lineup-test-damaged')) return;
    window.sessionStorage.setItem('lineup-test-damaged', '1');
    window.localStorage.setItem('lineup.preferences', '7\n{"values": [broken');
  });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await page.goto(url);
  await ready(page);
  await waitFor(page, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  await waitFor(page, 'the notice that the store was damaged',
    (d) => Object.values(d.texts).some((text) => text.startsWith('存档已损坏')));
  const aside = await page.evaluate(() => Object.keys(window.localStorage).filter((key) => /^lineup\.preferences\.damaged-\d{8}-\d{6}$/.test(key)));
  check(aside.length === 1, 'a damaged store is kept aside (' + aside.join(', ') + '), the player told, a fresh one begun');
  check(errors.some((e) => e.includes('damaged')), 'the log says so');
  await waitFor(page, 'the lobby', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));

  // The phone turned: the canvas takes the new size, the game is letterboxed in it, and taps
  // land where dump now puts the controls.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => Module.lineupCanvas.ctx.canvas.width === 1688 && Module.lineupCanvas.ctx.canvas.height === 780);
  const turned = await waitFor(page, 'the lobby laid out again', (d) => {
    const rect = d.rects['UI_Lobby/BG/Classic9x9Btn'];
    return rect && rect[0] > 300 && rect[0] + rect[2] < 544;
  });
  check(turned.rects['UI_Lobby/BG/Classic9x9Btn'][1] >= 0, 'a turned page letterboxes the game');
  await drawnAsWhole(page, 'the turned page, its bars too,');
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'a round on the turned page', (d) => d.state === 'State_GameMoveBall' && d.board);
  check(true, 'taps on the turned page land');
  await context.close();
}

// A phone can add the page to its home screen: Chromium finds nothing missing (manifest, icon,
// service worker). Asked of a profile of its own, as a private window is never installable.
async function installable() {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'lineup-profile-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath: browserPath });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await ready(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      'the page can be added to the home screen' + (installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''));
    // The manifest's PNG icons are there, at their sizes, for the home screens that take no SVG.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch('manifest.webmanifest')).json();
      return Promise.all(manifest.icons.filter((icon) => icon.type === 'image/png').map((icon) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve(icon.sizes === image.naturalWidth + 'x' + image.naturalHeight);
        image.onerror = () => resolve(false);
        image.src = icon.src;
      })));
    });
    check(icons.length >= 2 && icons.every(Boolean), 'the manifest\'s PNG icons load at their sizes (' + icons + ')');
    await maskableIcon(page);
    // The offline cache is this build's: named for the files the worker was written with.
    const caches = await page.evaluate(async () => {
      const worker = await (await fetch('service-worker.js')).text();
      return { named: (/const CACHE = '([^']+)'/.exec(worker) || [])[1], kept: await window.caches.keys() };
    });
    check(/^lineup-[0-9a-f]{12}$/.test(caches.named) && caches.kept.length === 1 && caches.kept[0] === caches.named,
      'the offline cache is named for this build (' + JSON.stringify(caches) + ')');
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The manifest's maskable icon, which a home screen cuts to its own shape: opaque to its
// edges in one colour, with everything else inside the safe zone, the middle circle of 80% of
// its width that every shape keeps.
async function maskableIcon(page) {
  const found = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const icon = manifest.icons.find((i) => (i.purpose || '').split(' ').includes('maskable') && i.type === 'image/png');
    if (!icon) return null;
    const image = new Image();
    await new Promise((resolve, reject) => { image.onload = resolve; image.onerror = reject; image.src = icon.src; });
    const size = image.naturalWidth;
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = size;
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const pixels = ctx.getImageData(0, 0, size, size).data;
    const edge = Array.from(pixels.slice(0, 4));
    let outside = 0, inside = 0;
    for (let y = 0; y < size; ++y)
      for (let x = 0; x < size; ++x) {
        const at = (y * size + x) * 4;
        const differs = [0, 1, 2, 3].some((c) => Math.abs(pixels[at + c] - edge[c]) > 8);
        const r = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2);
        if (r > size * 0.4 && differs) ++outside;
        if (r < size * 0.3 && differs) ++inside;
      }
    return { sizes: icon.sizes, size, edge, outside, inside, of: Math.round(Math.PI * 0.09 * size * size) };
  });
  check(found && found.sizes === found.size + 'x' + found.size && found.edge[3] === 255 && found.outside === 0 &&
        found.inside > found.of / 2,
    'the manifest has a maskable icon, opaque to its edges, drawn inside its safe zone (' + JSON.stringify(found) + ')');
}

// A browser that refuses every write (private mode, a full quota): the player is told once
// and plays on.
async function refusedStore(browser) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: 'zh-CN',
  });
  await context.addInitScript(() => {
    Storage.prototype.setItem = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
  const page = await context.newPage();
  await page.goto(url);
  await ready(page);
  await waitFor(page, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  await waitFor(page, 'the notice that progress cannot be saved',
    (d) => Object.values(d.texts).some((text) => text.startsWith('无法保存进度')));
  check(true, 'a refused store is reported on screen');
  await waitFor(page, 'the lobby', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'a round without a store', (d) => d.state === 'State_GameMoveBall' && d.board && ballCount(d.board) > 0);
  check(true, 'the game plays on without a store');
  await context.close();
}

// The page reaches under a phone's notch and rounded corners (viewport-fit=cover) and reads
// the safe area's insets, inside which the game's controls belong.
async function safeArea(page) {
  const cover = await page.evaluate(() => /viewport-fit=cover/.test(document.querySelector('meta[name=viewport]').content));
  const cdp = await page.context().newCDPSession(page);
  const insetsWith = async (insets) => {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    return page.evaluate(() => Module.lineupSafeArea && Module.lineupSafeArea.insets());
  };
  const notched = await insetsWith({ top: 47, right: 0, bottom: 34, left: 0 });
  // The layout keeps every control out of the notch and off the home indicator once the page
  // measures again (a turned phone or a resize makes it).
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForTimeout(300);
  const notchedLayout = await dump(page);
  const height = await page.evaluate(() => innerHeight);
  const outside = Object.entries(notchedLayout.rects).filter(([, r]) => r[1] < 47 - 1 || r[1] + r[3] > height - 34 + 1);
  check(outside.length === 0, 'the controls keep inside the safe area (' + JSON.stringify(outside.slice(0, 3)) + ')');
  const turned = await insetsWith({ top: 0, right: 47, bottom: 21, left: 47 });
  const plain = await insetsWith({ top: 0, right: 0, bottom: 0, left: 0 });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
  await page.waitForTimeout(300);
  await cdp.detach();
  const same = (got, top, right, bottom, left) =>
    got && got.top === top && got.right === right && got.bottom === bottom && got.left === left;
  check(cover && same(notched, 47, 0, 34, 0) && same(turned, 0, 47, 21, 47) && same(plain, 0, 0, 0, 0),
    'the page covers the whole screen and reads its safe area (' + JSON.stringify([notched, turned, plain]) + ')');
}

// The music pauses while the page is hidden (another tab in front, the phone locked) and plays
// on when the page is shown again.
async function musicWhileHidden(page) {
  const clock = () => page.evaluate(() => ({ state: Module.lineupAudio.context.state, time: Module.lineupAudio.context.currentTime }));
  await setHidden(page, true);
  await page.waitForTimeout(300);
  const hidden = await clock();
  await page.waitForTimeout(300);
  const later = await clock();
  check(hidden.state === 'suspended' && later.time === hidden.time,
    'the music pauses while the page is hidden (' + JSON.stringify([hidden, later]) + ')');
  await setHidden(page, false);
  await page.waitForTimeout(300);
  const shown = await clock();
  check(shown.state === 'running' && shown.time > later.time, 'and plays on when it is shown again (' + JSON.stringify(shown) + ')');
}

// A touch that the browser cancels (a system gesture took it, a call came in) taps nothing;
// the next touch taps as ever.
async function cancelledTouch(page) {
  const [x, y] = centre((await dump(page)).rects['UI_Lobby/BG/SkinShopBtn']);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
  await cdp.detach();
  await page.waitForTimeout(500);
  const after = await dump(page);
  check(!after.screens.includes('UI_Shop'), 'a cancelled touch taps nothing (' + after.screens.join(', ') + ')');
  await touch(page, 'UI_Lobby/BG/SkinShopBtn');
  await waitFor(page, 'the shop after a cancelled touch', (d) => d.buttons.includes('UI_Shop/CloseBtn'));
  await page.waitForTimeout(400);  // the shop's opening motion
  await touch(page, 'UI_Shop/CloseBtn');
  await waitFor(page, 'the lobby after the shop', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
}

// A phone-sized touch screen in a browser context of its own.
// A phone set to Chinese, as the checks of the game's own texts expect.
function phoneContext(browser) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
                              locale: 'zh-CN' });
}

// A page of the context, its console errors kept, loaded and started.
async function openTab(context, errors) {
  const tab = await context.newPage();
  tab.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  tab.on('pageerror', (error) => errors.push('page error: ' + error.message));
  await tab.goto(url);
  await ready(tab);
  return tab;
}

// The gold in the player's store as the page's local storage holds it now.
function storedGold(page) {
  return page.evaluate(() => {
    const text = window.localStorage.getItem('lineup.preferences') || '';
    const values = JSON.parse(text.slice(text.indexOf('\n') + 1)).values;
    return values.Gold ? values.Gold[1] : null;
  });
}

// The text of the panel a tab shows while another tab has the game, or null when none shows.
function elsewhereText(page) {
  return page.evaluate(() => {
    const panel = document.getElementById('lineup-elsewhere');
    return panel && !panel.hidden ? panel.innerText : null;
  });
}

// A driver command in a page; its answer, or the error's message.
function tryRun(page, commands) {
  return page.evaluate((commands) => {
    try {
      return commands.map((command) => window.lineup.run(command)).join('\n');
    } catch (e) {
      return 'error: ' + e.message;
    }
  }, commands);
}

// A pack of gold bought in the shop, which is left open; the gold it came to.
async function buyGold(page) {
  await touch(page, 'UI_Lobby/BG/SkinShopBtn');
  await waitFor(page, 'the shop', (d) => d.buttons.includes('UI_Shop/BG/Recharge/Pack_1/Price'));
  await page.waitForTimeout(400);  // the shop's opening motion
  const before = (await dump(page)).gold;
  await touch(page, 'UI_Shop/BG/Recharge/Pack_1/Price');
  const paid = await waitFor(page, 'the gold paid for', (d) => d.gold > before);
  await touch(page, 'UI_Shop/CloseBtn');
  await waitFor(page, 'the lobby after the shop', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  return paid.gold;
}

// Two tabs of the game in one browser: the first owns the player's store; the second says the
// game is open in the first and offers to take it over, and writes nothing. A purchase in the
// first survives the second; taking over makes the first save and let go, the second then
// starts from what the first saved, and the first writes nothing more. withoutLocks: a
// browser without Web Locks, whose tabs agree over a BroadcastChannel. frozen: the browser
// froze the first tab in the background, so that it cannot answer: the second takes the game
// after a while all the same, and the first, woken, writes nothing over it.
async function twoTabs(browser, { withoutLocks = false, frozen = false }) {
  const what = (withoutLocks ? ' (without Web Locks)' : '') + (frozen ? ' (the first tab frozen)' : '');
  const context = await phoneContext(browser);
  if (withoutLocks) await context.addInitScript(() => { Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined }); });
  const errors = [];
  const first = await openTab(context, errors);
  const firstSaid = [];
  first.on('console', (message) => firstSaid.push(message.text()));
  await waitFor(first, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
  await touch(first, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(first, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  await waitFor(first, 'the lobby', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  const second = await openTab(context, errors);

  const bought = await buyGold(first);
  // The second tab is played as a player would: a moment later its music switch is stored.
  const playedSecond = await tryRun(second, ['wait 3', 'tap UI_Lobby/BG/SettingBtn', 'wait 1', 'tap UI_Setting/BG/MusicBg']);
  const kept = await storedGold(first);
  check(kept === bought, 'a purchase in one tab survives a second tab' + what + ' (stored ' + kept + ', bought ' + bought + ')');
  const told = await elsewhereText(second);
  check(told !== null && told.includes('游戏已在其他标签页中打开') && playedSecond.startsWith('error: '),
    'the second tab says the game is open in another tab and does not play' + what + ' (' + told + '; ' + playedSecond + ')');

  // The second tab takes the game over: the first saves and lets go, the second loads again.
  // Headless Chromium freezes no tab: the first one's messages wait, as a frozen tab's would.
  if (frozen) {
    await first.evaluate(() => {
      const owner = Module.lineupOwner;
      owner.heldBack = [];
      owner.hearing = owner.heard;
      owner.heard = (message) => owner.heldBack.push(message);
    });
  }
  const loaded = second.waitForEvent('load', { timeout: 10000 });
  await second.tap('#lineup-elsewhere button');
  await loaded;
  await ready(second);
  const took = await waitFor(second, 'the lobby in the tab that took over', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  check(took.gold === bought && (await elsewhereText(second)) === null,
    'the tab that takes over plays with the gold of the first' + what + ' (' + took.gold + ')');
  const storedOnTakingOver = await second.evaluate(() => window.localStorage.getItem('lineup.preferences'));
  if (frozen) {
    await first.evaluate(() => {
      const owner = Module.lineupOwner;
      owner.heard = owner.hearing;
      owner.heldBack.forEach((message) => owner.heard(message));
    });
  }
  const moved = await elsewhereText(first);
  check((await second.evaluate(() => window.localStorage.getItem('lineup.preferences'))) === storedOnTakingOver,
    'the first tab, letting go, writes nothing over the tab that took over' + what);
  check(moved !== null && moved.includes('游戏已转到其他标签页') &&
        (!frozen || firstSaid.some((line) => line.includes('took the player\'s store while this one slept'))),
    'the first tab says the game moved to the other' + what + ' (' + moved + ')');

  // The first tab, hidden and closed, writes nothing over what the second does now.
  const boughtAgain = await buyGold(second);
  const stored = await second.evaluate(() => window.localStorage.getItem('lineup.preferences'));
  await setHidden(first, true);
  const refused = await tryRun(first, ['dump']);
  await first.close({ runBeforeUnload: true });
  await second.waitForTimeout(300);
  const after = await second.evaluate(() => window.localStorage.getItem('lineup.preferences'));
  check(after === stored && (await storedGold(second)) === boughtAgain && refused.startsWith('error: '),
    'the tab that let go writes nothing more and plays no more' + what + ' (' + refused + ')');
  check(errors.length === 0, 'no console errors in two tabs' + what + (errors.length ? ': ' + errors.join(' | ') : ''));
  await context.close();
}

// A fresh context's page logged in, with the about page open (the settings' about button).
// The pause screen of a fresh Classic 9x9 round, where the player shares.
async function pauseScreen(context, errors) {
  const page = await openTab(context, errors);
  await waitFor(page, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  await waitFor(page, 'the lobby', (d) => d.buttons.includes('UI_Lobby/BG/Classic9x9Btn'));
  await touch(page, 'UI_Lobby/BG/Classic9x9Btn');
  await waitFor(page, 'the round', (d) => d.state === 'State_GameMoveBall' && d.buttons.includes('UI_Game/BG/PauseBtn'));
  await touch(page, 'UI_Game/BG/PauseBtn');
  await waitFor(page, 'the pause screen', (d) => d.buttons.includes('UI_Pause/BG/ShareBtn'));
  await page.waitForTimeout(400);  // its opening motion
  return page;
}

// The browser's own share sheet (Web Share) in place of the stand-ins: a share to friends
// counts when the sheet says it went out, not when the player cancelled it, however long the
// sheet was open; the screenshot goes to the sheet as a PNG file where the browser shares
// files. Without Web Share the stand-ins stay: the chat host's page for the share, a download
// for the screenshot.
async function webShare(browser) {
  const errors = [];
  let context = await phoneContext(browser);
  await context.addInitScript(() => {
    window.lineupShared = [];
    window.lineupShareAnswer = 'share';
    navigator.share = (data) => {
      window.lineupShared.push({ title: data.title, text: data.text, url: data.url,
        files: (data.files || []).map((file) => ({ name: file.name, type: file.type, size: file.size })) });
      return window.lineupShareAnswer === 'share' ? Promise.resolve() : Promise.reject(new DOMException('Share canceled', 'AbortError'));
    };
    navigator.canShare = (data) => !data.files || data.files.every((file) => file.type === 'image/png');
  });
  let page = await pauseScreen(context, errors);
  let downloads = 0;
  page.on('download', () => ++downloads);
  const shared = () => page.evaluate(() => window.lineupShared);
  const answer = (how) => page.evaluate((how) => { window.lineupShareAnswer = how; }, how);
  const cases = [
    { button: 'ShareBtn', how: 'share', field: 'result', outcome: 'done' },
    { button: 'ShareBtn', how: 'cancel', field: 'result', outcome: 'abandoned' },
    { button: 'ScreenshotBtn', how: 'share', field: 'screenshot_result', outcome: 'shared' },
    { button: 'ScreenshotBtn', how: 'cancel', field: 'screenshot_result', outcome: 'failed' },
  ];
  for (const c of cases) {
    await answer(c.how);
    const before = (await shared()).length;
    await touch(page, 'UI_Pause/BG/' + c.button);
    const state = await waitFor(page, 'the ' + c.button + ' answered', (d) => d.share[c.field] === c.outcome);
    const sheet = (await shared())[before];
    const picture = c.button === 'ScreenshotBtn';
    const right = sheet && !state.screens.includes('HostShare') && (picture
      ? sheet.files.length === 1 && sheet.files[0].type === 'image/png' && sheet.files[0].size > 1000
      : sheet.files.length === 0 && state.share.title === sheet.title && sheet.url === new URL(url).href);
    check(right, 'the ' + c.button + ' goes to the browser\'s share sheet and, ' + c.how + ', comes to ' + c.outcome +
      ' (' + JSON.stringify(sheet) + ')');
    await page.waitForTimeout(300);
  }
  check(downloads === 0, 'a screenshot the share sheet takes is not downloaded as well');
  await context.close();

  // Without Web Share.
  context = await phoneContext(browser);
  await context.addInitScript(() => { delete Navigator.prototype.share; delete Navigator.prototype.canShare; });
  page = await pauseScreen(context, errors);
  await touch(page, 'UI_Pause/BG/ShareBtn');
  await waitFor(page, 'the chat host\'s stand-in', (d) => d.buttons.includes('HostShare/Panel/CancelBtn'));
  await touch(page, 'HostShare/Panel/CancelBtn');
  const stood = await waitFor(page, 'the stand-in answered', (d) => d.share.result !== null);
  check(stood.share.result === 'abandoned', 'without Web Share the share goes to the chat host\'s stand-in');
  const download = page.waitForEvent('download');
  await touch(page, 'UI_Pause/BG/ScreenshotBtn');
  const file = await download;
  const saved = await waitFor(page, 'the screenshot saved', (d) => d.share.screenshot_result !== null);
  check(/^LineUp-\d{8}-\d{6}\.png$/.test(file.suggestedFilename()) && saved.share.screenshot_result === 'shared',
    'without Web Share the screenshot is downloaded (' + file.suggestedFilename() + ')');
  check(errors.length === 0, 'no console errors while sharing' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await context.close();
}

// The challenge's round as the desktop's headless game plays it (LINEUP_DESKTOP, the desktop
// build's binary): its board and preview at the start and after each of the moves, or null
// without a desktop build.
function desktopChallenge(code, moves) {
  const binary = process.env.LINEUP_DESKTOP;
  if (!binary || !fs.existsSync(binary)) return null;
  const data = fs.mkdtempSync(path.join(require('os').tmpdir(), 'lineup-desktop-'));
  const script = ['wait 1', 'tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select',
    'tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept', 'wait 4', 'tap UI_Challenge/BG/PlayBtn', 'wait 3',
    'dump'];
  for (const move of moves)
    script.push('wait 1', 'cell ' + move.from.join(' '), 'cell ' + move.to.join(' '), 'wait 4', 'dump');
  script.push('quit');
  try {
    const out = require('child_process').execFileSync(binary,
      ['--headless', '--quiet', '--no-audio', '--seed', '5', '--challenge', code, '--data-dir', data, '--script', '-'],
      { input: script.join('\n') + '\n', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } }).toString();
    return out.trim().split('\n').filter((line) => line.startsWith('{')).map((line) => {
      const state = JSON.parse(line);
      return { board: state.board, preview: state.preview, challenge: state.challenge };
    });
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// A ball beside a free cell, as the move of one step there, which always has a way.
function oneStepMove(board) {
  const colours = board.colour;
  for (let y = 0; y < board.size; ++y)
    for (let x = 0; x + 1 < board.size; ++x) {
      if (colours[y][x] >= 0 && colours[y][x + 1] < 0) return { from: [x, y], to: [x + 1, y] };
      if (colours[y][x] < 0 && colours[y][x + 1] >= 0) return { from: [x + 1, y], to: [x, y] };
    }
  return null;
}

// A friend's link opens the game on its challenge once the lobby is reached, the fragment taken
// off the address; the round starts with the first drop and preview the desktop's headless run
// gives the same code, and after the same moves it drops the same balls. The keyboard types a code into the dialog too, and a mistyped one is
// refused.
async function challengeLink(browser) {
  const errors = [];
  const code = 'FV7Z-R5VF-HJKM-NPQJ';  // a special round with 1,518 to beat
  const context = await phoneContext(browser);
  const page = await context.newPage();
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push('page error: ' + error.message));
  await page.goto(url + '#challenge=' + code);
  await ready(page);
  check((await page.evaluate(() => location.hash)) === '', 'the link\'s #challenge= is taken off the address');
  await waitFor(page, 'the login page', (d) => d.buttons.includes('UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept'));
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select');
  await touch(page, 'UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept');
  let state = await waitFor(page, 'the challenge dialog', (d) => d.buttons.includes('UI_Challenge/BG/PlayBtn'));
  check(state.texts['UI_Challenge/BG/Entry/Text'] === code, 'the lobby opens the link\'s code (' +
    state.texts['UI_Challenge/BG/Entry/Text'] + ': ' + state.texts['UI_Challenge/BG/Message'] + ')');
  await page.waitForTimeout(400);  // the dialog's opening motion
  await page.screenshot({ path: path.join(outDir, 'challenge.png') });

  // The keyboard: lower case, spaces, Backspace; a swap of two neighbours is refused.
  await touch(page, 'UI_Challenge/BG/ClearBtn');
  // A frame takes its keys before its taps: the typing waits for the clear to be seen.
  await waitFor(page, 'the entry cleared', (d) => d.texts['UI_Challenge/BG/Entry/Text'] === '____-____-____-____');
  await page.keyboard.type('fv7z r5vf hjkm pnqj');
  state = await waitFor(page, 'the code typed', (d) => d.texts['UI_Challenge/BG/Entry/Text'] === 'FV7Z-R5VF-HJKM-PNQJ');
  check(state.texts['UI_Challenge/BG/Message'] === '对局码有误，请逐位核对' && !state.buttons.includes('UI_Challenge/BG/PlayBtn'),
    'a code with two neighbours swapped is refused (' + state.texts['UI_Challenge/BG/Message'] + ')');
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Backspace');
  await waitFor(page, 'the last four erased', (d) => d.texts['UI_Challenge/BG/Entry/Text'] === 'FV7Z-R5VF-HJKM-____');
  await page.keyboard.type('npqj');
  state = await waitFor(page, 'the code typed again', (d) => d.buttons.includes('UI_Challenge/BG/PlayBtn'));
  check(state.texts['UI_Challenge/BG/Entry/Text'] === code, 'the keyboard types the code (' + state.texts['UI_Challenge/BG/Entry/Text'] + ')');
  // A link pasted whole gives its code.
  await touch(page, 'UI_Challenge/BG/ClearBtn');
  await waitFor(page, 'the entry cleared again', (d) => d.texts['UI_Challenge/BG/Entry/Text'] === '____-____-____-____');
  await page.evaluate((link) => {
    const data = new DataTransfer();
    data.setData('text/plain', link);
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, 'https://lineup.example/#challenge=' + code.toLowerCase());
  state = await waitFor(page, 'the link pasted', (d) => d.buttons.includes('UI_Challenge/BG/PlayBtn'));
  check(state.texts['UI_Challenge/BG/Entry/Text'] === code, 'a pasted link gives its code (' + state.texts['UI_Challenge/BG/Entry/Text'] + ')');

  await touch(page, 'UI_Challenge/BG/PlayBtn');
  state = await waitFor(page, 'the challenge\'s round', (d) => d.state === 'State_GameMoveBall' && d.board && ballCount(d.board) > 0);
  check(state.challenge.mode === 'Special' && state.challenge.target === 1518,
    'the round is the challenge\'s (' + JSON.stringify(state.challenge) + ')');
  // Three moves, each a step beside its ball, and the board and preview after each settled.
  const played = [{ board: state.board, preview: state.preview, challenge: state.challenge }];
  const moves = [];
  for (let i = 0; i < 3; ++i) {
    const move = oneStepMove(state.board);
    if (!move) break;
    moves.push(move);
    await playMove(page, move);
    await page.evaluate(() => window.lineup.run('wait 4'));
    state = await waitFor(page, 'the challenge\'s move ' + (i + 1), (d) => d.state === 'State_GameMoveBall');
    played.push({ board: state.board, preview: state.preview, challenge: state.challenge });
  }
  const desktop = desktopChallenge(code, moves);
  if (desktop) {
    const same = (a, b) => a && b && JSON.stringify(a.board) === JSON.stringify(b.board) &&
      JSON.stringify(a.preview) === JSON.stringify(b.preview) && a.challenge.code === b.challenge.code;
    check(moves.length === 3 && desktop.length === played.length && played.every((step, i) => same(step, desktop[i])),
      'the same first drop and preview as the desktop\'s headless run from the code, and the same drops after ' +
        'each of ' + moves.length + ' moves (' + JSON.stringify(played.map((step) => step.preview)) + ' against ' +
        JSON.stringify(desktop.map((step) => step.preview)) + ')');
  } else {
    console.log('skipped: no desktop build (LINEUP_DESKTOP) to compare the challenge\'s first drop with');
  }
  check(errors.length === 0, 'no console errors in the challenge' + (errors.length ? ': ' + errors.join(' | ') : ''));
  await context.close();
}

// The page hidden (another tab in front, the phone locked) or shown again, as the browser
// tells it.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

main().then(
  () => {
    if (failures.length) {
      console.log(failures.length + ' check(s) failed');
      process.exit(1);
    }
    console.log('the browser build plays');
  },
  (error) => {
    console.log('FAILED: ' + (error && error.stack || error));
    process.exit(1);
  });
