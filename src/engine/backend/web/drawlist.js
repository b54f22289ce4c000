// The frame's draws, kept as a list and compared with the last frame's: the canvas is drawn
// again only where they differ. While a ball walks, that is the ball's old and new place, not
// the whole screen, which a phone without a GPU for the canvas would paint again every frame.
// The game's renderer records into it; backend.js's canvas paints. Loaded with backend.js,
// before the game's code.
Module.lineupDrawList = {
  SPRITE: 0, RECT: 1, TEXT: 2,
  // [a, b, c, d, e, f]: the node's transform (local units to buffer pixels) for the next draws.
  matrix: [1, 0, 0, 1, 0, 0],
  header: null,  // the frame's buffer, the game's part of it and the backdrop
  commands: [],  // {kind, name, args, bounds, raster, incomplete}
  last: null,  // the last frame's header and commands; null: draw the next frame whole
  // Damage beyond this share of the game's part is drawn whole: one fill and every command
  // cost less than many cut pieces.
  wholeShare: 0.5,
  frames: {whole: 0, parts: 0, unchanged: 0},  // how frames were drawn, for the page's measures
  failed: false,  // a draw failed (said once)

  // Forgets what the canvas shows, so that the next frame draws it whole (a lost and restored
  // canvas, a check of the parts against the whole).
  forget() {
    this.last = null;
  },

  // How many colour channels of the canvas differ from the last frame's draws painted whole on
  // a canvas of their own: 0 when drawing in parts left the canvas as a whole frame would (the
  // browser test asks).
  differsFromWhole() {
    if (!this.last) return 0;
    const canvas = Module.lineupCanvas;
    const shown = canvas.ctx;
    const copy = document.createElement('canvas');
    // A canvas out of the page has no language of its own, and the browser picks the glyphs of
    // Chinese, Japanese and Korean texts by it: the copy speaks the page's.
    copy.lang = document.documentElement.lang;
    copy.width = shown.canvas.width;
    copy.height = shown.canvas.height;
    canvas.ctx = copy.getContext('2d', {alpha: false, willReadFrequently: true});
    try {
      canvas.beginWhole(this.last.header.args, this.last.header.backdrop);
      for (const command of this.last.commands) this.paint(command);
      canvas.endPart();
      const whole = canvas.ctx.getImageData(0, 0, copy.width, copy.height).data;
      const parts = shown.getImageData(0, 0, copy.width, copy.height).data;
      let count = 0;
      for (let i = 0; i < whole.length; ++i)
        if (Math.abs(whole[i] - parts[i]) > 8) ++count;
      return count;
    } finally {
      canvas.ctx = shown;
      copy.width = copy.height = 0;
    }
  },

  begin(bufferWidth, bufferHeight, left, top, width, height, backdrop) {
    this.header = {args: [bufferWidth, bufferHeight, left, top, width, height], backdrop};
    this.commands = [];
  },

  transform(a, b, c, d, e, f) {
    this.matrix = [a, b, c, d, e, f];
  },

  sprite(file, x, y, w, h, fill, border, r, g, b, alpha) {
    this.record(this.SPRITE, file, [x, y, w, h, fill, border, r, g, b, alpha]);
  },

  rect(x, y, w, h, r, g, b, a) {
    this.record(this.RECT, '', [x, y, w, h, r, g, b, a]);
  },

  // A text is drawn in the faces of its language's script.
  text(text, width, size, bold, align, fill, outline, outlineWidth, language) {
    this.record(this.TEXT, text, [width, size, bold ? 1 : 0, align, fill[0], fill[1], fill[2], fill[3],
                                  outline[0], outline[1], outline[2], outline[3], outlineWidth], language);
  },

  record(kind, name, args, language = '') {
    this.commands.push({kind, name, language, args: this.matrix.concat(args), bounds: null, raster: null,
                        incomplete: false});
  },

  // Draws what changed since the last frame, or all of it.
  end() {
    const canvas = Module.lineupCanvas;
    const header = this.header;
    const view = this.view(header.args);
    const last = this.last;
    let damage = null;
    if (last && last.header.backdrop === header.backdrop && this.same(last.header.args, header.args)) {
      damage = this.damage(last.commands, view);
      if (damage.length === 0) {
        ++this.frames.unchanged;
      } else if (this.area(damage) > this.wholeShare * (view.right - view.left) * (view.bottom - view.top)) {
        damage = null;
      }
    }
    let barsComplete = true;
    if (damage === null) {
      ++this.frames.whole;
      barsComplete = canvas.beginWhole(header.args, header.backdrop);
      for (const command of this.commands) this.paint(command);
      canvas.endPart();
    } else if (damage.length > 0) {
      ++this.frames.parts;
      canvas.beginParts(header.args, damage);
      for (const command of this.commands) {
        if (!command.bounds) command.bounds = this.bounds(command);
        if (this.touches(command.bounds, damage)) this.paint(command);
      }
      canvas.endPart();
    }
    // The rasters every command shows stay in use, drawn again this frame or not.
    for (const command of this.commands)
      if (command.raster) Module.lineupRasters.touch(command.raster);
    // Bars still without their backdrop are drawn with the next frame, which is then whole.
    this.last = barsComplete ? {header, commands: this.commands} : null;
    Module.lineupRasters.endFrame();
  },

  // A draw that fails is said once and tried again in the next frame; it must not reach the
  // game, which called for the frame.
  paint(command) {
    const canvas = Module.lineupCanvas;
    const a = command.args;
    try {
      canvas.setTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
      if (command.kind === this.SPRITE) {
        const drawn = canvas.drawSprite(command.name, a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15]);
        command.raster = drawn.raster;
        command.incomplete = !drawn.complete;
      } else if (command.kind === this.RECT) {
        canvas.fillRect(a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13]);
      } else {
        canvas.text(command.name, a[6], a[7], a[8] !== 0, a[9], [a[10], a[11], a[12], a[13]], [a[14], a[15], a[16], a[17]], a[18],
                    command.language);
      }
    } catch (e) {
      command.incomplete = true;
      if (!this.failed) console.warn('lineup: a draw failed (' + (command.name || 'a rectangle') + '): ' + e);
      this.failed = true;
    }
  },

  // The rectangles of the game's part where this frame's commands differ from the last
  // frame's, one by one in drawing order: both the old and the new command's place. A command
  // that was not drawn complete (its picture still decoding, a raster standing in) counts as
  // changed. Unchanged commands take their bounds from the last frame.
  damage(lastCommands, view) {
    const rects = [];
    const count = Math.max(lastCommands.length, this.commands.length);
    for (let i = 0; i < count; ++i) {
      const before = lastCommands[i], now = this.commands[i];
      if (before && now && !before.incomplete && before.kind === now.kind && before.name === now.name && before.language === now.language &&
          this.same(before.args, now.args)) {
        now.bounds = before.bounds;
        now.raster = before.raster;
        continue;
      }
      if (before) this.add(rects, before.bounds || this.bounds(before), view);
      if (now) this.add(rects, now.bounds = this.bounds(now), view);
    }
    return rects;
  },

  same(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i)
      if (a[i] !== b[i]) return false;
    return true;
  },

  // The game's part of the buffer in whole pixels, from the header's numbers.
  view(args) {
    return {left: Math.round(args[2]), top: Math.round(args[3]), right: Math.round(args[2] + args[4]),
            bottom: Math.round(args[3] + args[5])};
  },

  // Adds a rectangle, cut to the game's part, merged with those it overlaps; past eight, all
  // become one.
  add(rects, bounds, view) {
    let rect = {left: Math.max(bounds.left, view.left), top: Math.max(bounds.top, view.top),
                right: Math.min(bounds.right, view.right), bottom: Math.min(bounds.bottom, view.bottom)};
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    for (let i = rects.length - 1; i >= 0; --i) {
      const other = rects[i];
      if (other.left <= rect.right && rect.left <= other.right && other.top <= rect.bottom && rect.top <= other.bottom) {
        rect = this.union(rect, other);
        rects.splice(i, 1);
        i = rects.length;  // the larger rectangle may now reach others
      }
    }
    rects.push(rect);
    if (rects.length > 8) rects.splice(0, rects.length, rects.reduce((a, b) => this.union(a, b)));
  },

  union(a, b) {
    return {left: Math.min(a.left, b.left), top: Math.min(a.top, b.top), right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom)};
  },

  area(rects) {
    return rects.reduce((sum, r) => sum + (r.right - r.left) * (r.bottom - r.top), 0);
  },

  touches(bounds, rects) {
    for (const r of rects)
      if (bounds.left < r.right && r.left < bounds.right && bounds.top < r.bottom && r.top < bounds.bottom) return true;
    return false;
  },

  // The buffer pixels a command may paint, in whole pixels and generous: a pixel it touches
  // and the bounds miss would keep the last frame's colour.
  bounds(command) {
    const a = command.args;
    let left, top, right, bottom, pad = 1;
    if (command.kind === this.TEXT) {
      const size = a[7], outline = a[18];
      const lines = command.name.split('\n');
      let widest = 0;
      for (const line of lines) widest = Math.max(widest, Module.lineupCanvas.measure(line, size, a[8] !== 0, command.language));
      const half = (size * Module.lineupCanvas.lineStep * (lines.length - 1)) / 2 + size;  // the lines around the middle, and a line's reach
      const align = a[9], width = a[6];
      left = align === 0 ? -width / 2 : align === 2 ? width / 2 - widest : -widest / 2;
      right = left + widest;
      top = -half;
      bottom = half;
      pad = outline + size * 0.25 + 1;  // the outline, and glyphs that reach past their advance
    } else {
      left = a[6];
      top = a[7];
      right = a[6] + a[8];
      bottom = a[7] + a[9];
    }
    // (No destructuring or spreading: Emscripten's minifier garbles them.)
    const corners = [left - pad, top - pad, right + pad, top - pad, left - pad, bottom + pad, right + pad, bottom + pad];
    let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
    for (let i = 0; i < 8; i += 2) {
      const x = a[0] * corners[i] + a[2] * corners[i + 1] + a[4], y = a[1] * corners[i] + a[3] * corners[i + 1] + a[5];
      minX = Math.min(minX, x); maxX = Math.max(maxX, x);
      minY = Math.min(minY, y); maxY = Math.max(maxY, y);
    }
    return {left: Math.floor(minX) - 1, top: Math.floor(minY) - 1, right: Math.ceil(maxX) + 1, bottom: Math.ceil(maxY) + 1};
  },
};
