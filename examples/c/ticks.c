/* A clock on the timer-0 interrupt, for the simulator's chip mode (Debug
   menu, or workbench-cli --peripherals): timer 0 overflows about every
   millisecond at 12 MHz (the routine reloads it a few cycles late), and the
   interrupt routine counts the ticks and, every 1000 of them, the seconds.
   Built with SDCC:
     sdcc -mmcs51 --debug ticks.c
   Watch ticks and seconds in the variable window while it runs. */

__sfr __at(0x89) TMOD;
__sfr __at(0x8A) TL0;
__sfr __at(0x8C) TH0;
__sbit __at(0x8C) TR0;
__sbit __at(0xA9) ET0;
__sbit __at(0xAF) EA;

/* 65536 - 1000: the timer counts 1000 machine cycles, 1 ms at 12 MHz. */
#define RELOAD_HIGH 0xFC
#define RELOAD_LOW 0x18

volatile unsigned int ticks;
volatile unsigned char seconds;

void timer0(void) __interrupt(1)
{
  TH0 = RELOAD_HIGH;
  TL0 = RELOAD_LOW;
  if (++ticks == 1000) {
    ticks = 0;
    seconds++;
  }
}

void main(void)
{
  TMOD = 0x01; /* timer 0 in mode 1, 16 bits */
  TH0 = RELOAD_HIGH;
  TL0 = RELOAD_LOW;
  ET0 = 1;
  EA = 1;
  TR0 = 1;
  while (1)
    ;
}
