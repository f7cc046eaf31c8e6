; 硬件实验一 P1亮灯
; 入口 0790H，不停循环。
; 作用：P1 口的八个发光二极管（低电平亮）从 P1.0 到 P1.7 依次点亮，每个亮 200 ms，周而复始。
; 器件：P1 口的八个发光二极管。
; 观察：芯片模式下打开实验箱运行，看实验箱窗口的 P1 灯（workbench-cli 的 board 命令）。
;
; Hardware experiment 1: lights on P1.
; Entry 0790H; loops for ever.
; Lights the eight LEDs on P1 (lit on 0) one at a time from P1.0 to P1.7, 200 ms each, round
; and round. Devices: the LEDs on P1. To watch: run with the board on and look at its P1 LEDs.

        NAME    LIGHTS
        PUBLIC  LIGHTS_MAIN
        EXTRN   CODE (DELAY_MS)

        CSEG    AT 2000H
LIGHTS_MAIN:
        MOV     SP,#5FH
        MOV     A,#0FEH         ; P1.0 lit
LIGHTS_LOOP:
        MOV     P1,A
        MOV     R7,#200
        LCALL   DELAY_MS
        RL      A
        SJMP    LIGHTS_LOOP

        END
