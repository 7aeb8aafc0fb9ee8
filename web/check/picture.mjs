// Pictures of the phone screen for the browser check: the PNG screenshots Chromium makes, decoded
// (8-bit RGB or RGBA, not interlaced, as Chromium writes them) so the check can tell whether a
// picture is drawn, what changed between two and how wide the planet is.
import zlib from "node:zlib";

function paeth(left, up, upLeft) {
  const estimate = left + up - upLeft;
  const toLeft = Math.abs(estimate - left);
  const toUp = Math.abs(estimate - up);
  const toUpLeft = Math.abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

export class Picture {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  static fromPng(png) {
    if (png.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG picture");
    let offset = 8;
    let header = null;
    const data = [];
    while (offset < png.length) {
      const length = png.readUInt32BE(offset);
      const type = png.toString("ascii", offset + 4, offset + 8);
      const body = png.subarray(offset + 8, offset + 8 + length);
      if (type === "IHDR") {
        header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                  colour: body[9], interlace: body[12]};
      } else if (type === "IDAT") {
        data.push(body);
      }
      offset += 12 + length;
    }
    if (!header || header.depth !== 8 || header.interlace !== 0 || ![2, 6].includes(header.colour)) {
      throw new Error("a PNG picture of a kind the check does not read");
    }
    const channels = header.colour === 6 ? 4 : 3;
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = header.width * channels;
    const pixels = Buffer.alloc(header.height * stride);
    for (let row = 0; row < header.height; row += 1) {
      const filter = raw[row * (stride + 1)];
      const line = raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
      for (let index = 0; index < stride; index += 1) {
        const left = index >= channels ? pixels[row * stride + index - channels] : 0;
        const up = row > 0 ? pixels[(row - 1) * stride + index] : 0;
        const upLeft = row > 0 && index >= channels ? pixels[(row - 1) * stride + index - channels] : 0;
        const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
        pixels[row * stride + index] = (line[index] + predictor) & 0xff;
      }
    }
    const rgba = Buffer.alloc(header.width * header.height * 4, 255);
    for (let pixel = 0; pixel < header.width * header.height; pixel += 1) {
      pixels.copy(rgba, pixel * 4, pixel * channels, pixel * channels + 3);
    }
    return new Picture(header.width, header.height, rgba);
  }

  grey(x, y) {
    const at = (y * this.width + x) * 4;
    return (this.rgba[at] * 299 + this.rgba[at + 1] * 587 + this.rgba[at + 2] * 114) / 1000;
  }

  // Many grey levels, none covering nearly all of the picture: not a blank screen.
  isDrawn() {
    const counts = new Map();
    for (let y = 0; y < this.height; y += 4) {
      for (let x = 0; x < this.width; x += 4) {
        const level = Math.round(this.grey(x, y) / 4);
        counts.set(level, (counts.get(level) || 0) + 1);
      }
    }
    const samples = Math.ceil(this.height / 4) * Math.ceil(this.width / 4);
    return counts.size >= 16 && Math.max(...counts.values()) < 0.9 * samples;
  }

  // The share of pixels in a box (fractions of the picture: left, top, right, bottom) whose grey
  // level differs from the other picture's by more than `level`.
  changedShare(other, box = [0, 0, 1, 1], level = 24) {
    const [left, top, right, bottom] = [Math.round(box[0] * this.width), Math.round(box[1] * this.height),
                                        Math.round(box[2] * this.width), Math.round(box[3] * this.height)];
    let changed = 0;
    let seen = 0;
    for (let y = top; y < bottom; y += 2) {
      for (let x = left; x < right; x += 2) {
        seen += 1;
        if (Math.abs(this.grey(x, y) - other.grey(x, y)) > level) changed += 1;
      }
    }
    return seen === 0 ? 0 : changed / seen;
  }

  // The widest run of bright pixels on the row at `rowShare` of the height: the planet's width
  // there, since the sky around it is dark.
  brightRun(rowShare, level = 110) {
    const y = Math.round(rowShare * (this.height - 1));
    let best = 0;
    let run = 0;
    for (let x = 0; x < this.width; x += 1) {
      run = this.grey(x, y) > level ? run + 1 : 0;
      best = Math.max(best, run);
    }
    return best;
  }

  // The mean grey level of a column band (fractions of the width), for the pillarbox's margins.
  meanGrey(leftShare, rightShare) {
    let total = 0;
    let seen = 0;
    for (let y = 0; y < this.height; y += 4) {
      for (let x = Math.round(leftShare * this.width); x < Math.round(rightShare * this.width); x += 2) {
        total += this.grey(x, y);
        seen += 1;
      }
    }
    return seen === 0 ? 0 : total / seen;
  }
}
