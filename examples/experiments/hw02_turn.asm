; 硬件实验二 P1转弯灯
; 入口 0C30H，不停循环。
; 作用：转向灯。P3.2 的开关拨下（低电平）时左灯（P1.7-P1.4）闪，P3.3 的开关拨下时右灯
;       （P1.3-P1.0）闪，两个都拨下时全部闪（警示），都不拨时全灭。亮、灭各 200 ms。
; 器件：P1 口的发光二极管，P3.2、P3.3 的开关。
; 观察：运行后拨动 P3.2、P3.3 的开关（workbench-cli：switch P3.2 0），看 P1 灯。
;
; Hardware experiment 2: turn signals on P1.
; Entry 0C30H; loops for ever.
; With the P3.2 switch down (low) the left lamps (P1.7-P1.4) flash, with the P3.3 switch down
; the right lamps (P1.3-P1.0), with both down all of them (hazard); with neither all are dark.
; On and off 200 ms each. Devices: the LEDs on P1, the switches on P3.2 and P3.3.
; To watch: run, set the switches (workbench-cli: switch P3.2 0) and look at the P1 LEDs.

        NAME    TURN
        PUBLIC  TURN_MAIN
        EXTRN   CODE (DELAY_MS)

        CSEG    AT 2100H
TURN_MAIN:
        MOV     SP,#5FH
TURN_LOOP:
        MOV     B,#0FFH         ; B: the lamps to light, 0 for lit
        JB      P3.2,TURN_RIGHT
        ANL     B,#0FH          ; left
TURN_RIGHT:
        JB      P3.3,TURN_SHOW
        ANL     B,#0F0H         ; right
TURN_SHOW:
        MOV     P1,B
        MOV     R7,#200
        LCALL   DELAY_MS
        MOV     P1,#0FFH
        MOV     R7,#200
        LCALL   DELAY_MS
        SJMP    TURN_LOOP

        END
