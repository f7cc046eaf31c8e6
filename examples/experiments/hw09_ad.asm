; 硬件实验九 A/D转换
; 入口 05A0H，不停循环。
; 作用：ADC0809（A000H）转换 IN0 上旋钮的电压：写 A000H 启动转换，等 EOC（接 P3.3）先变低
;       再变高，读 A000H 得到结果，存入内部 RAM 30H 并送到输出锁存器（C000H）的灯，周而复始。
; 器件：ADC0809 和 IN0 上的旋钮，输出锁存器的灯。
; 观察：运行后转动旋钮（workbench-cli：knob 9A），看锁存器的灯（灯亮为 1）。
;
; Hardware experiment 9: A/D conversion.
; Entry 05A0H; loops for ever.
; The ADC0809 (A000H) converts the knob's voltage on IN0: a write to A000H starts it, the
; program waits for EOC (on P3.3) to fall and rise again and reads the result at A000H into
; internal RAM 30H and onto the output latch's LEDs (C000H), round and round.
; Devices: the ADC0809 with the knob on IN0, the output latch's LEDs. To watch: run, turn the
; knob (workbench-cli: knob 9A) and look at the latch LEDs (lit for 1).

        NAME    AD
        PUBLIC  AD_MAIN

ADC_IN0 EQU     0A000H
LATCH   EQU     0C000H
RESULT  EQU     30H

        CSEG    AT 2800H
AD_MAIN:
        MOV     DPTR,#ADC_IN0
        MOVX    @DPTR,A         ; START
AD_STARTED:
        JB      P3.3,AD_STARTED ; EOC falls once converting
AD_CONVERTING:
        JNB     P3.3,AD_CONVERTING
        MOVX    A,@DPTR
        MOV     RESULT,A
        MOV     DPTR,#LATCH
        MOVX    @DPTR,A
        SJMP    AD_MAIN

        END
